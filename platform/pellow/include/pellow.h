#pragma once
// pellow: the wide-character JSON library of the platform. A document is a tree of heap values;
// a container owns every value added to it, so deleting the root releases the whole document.
// JSON null is a null value pointer, wherever a value may stand (an array element, a pair's
// value, the root). Texts are wide; a JString is made from narrow text and gives it back.
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#define PELLOW_API __attribute__((visibility("default")))

namespace pellow {

class JValue;
class JVisitor;
class JObject;
class JArray;
class TreeAccess;
class Arena;

// The library's own memory for values and the lists and texts they hold: blocks from which
// memory is cut in the order it is asked for, each block given back once everything cut from it
// is. A tree built value by value so lies in memory in that order, and its parts are made and
// released without the C library's bookkeeping of small blocks. One thread at a time: the
// library's values are made and released on one thread, as its callers do.
class PELLOW_API ValuePool {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* memory);
};

// A wide text as a value keeps it, read as the std::wstring_view of its characters: a key or text
// of a parsed document lies in the document's memory (which lives as long as the document), one
// made later in a copy of its own (in ValuePool). Moved, never copied.
class PELLOW_API JText {
public:
    JText() = default;
    // A text with a copy of its own of the characters.
    JText(std::wstring_view text);
    JText(JText&& other) noexcept : data_(other.data_), size_(other.size_) { other.size_ = 0; }
    JText& operator=(JText&& other) noexcept
    {
        if (this != &other) {
            Free();
            data_ = other.data_;
            size_ = other.size_;
            other.size_ = 0;
        }
        return *this;
    }
    JText(const JText&) = delete;
    JText& operator=(const JText&) = delete;
    ~JText() { Free(); }

    const wchar_t* data() const { return data_; }
    std::size_t size() const { return size_ & ~kOwned; }
    bool empty() const { return size() == 0; }
    wchar_t operator[](std::size_t index) const { return data_[index]; }
    operator std::wstring_view() const { return {data_, size()}; }

    // Keys are short: compared here, character by character, they cost less than a call into the
    // C library each.
    friend bool operator==(const JText& text, std::wstring_view other)
    {
        if (text.size() != other.size()) {
            return false;
        }
        for (std::size_t at = 0; at < other.size(); ++at) {
            if (text.data_[at] != other[at]) {
                return false;
            }
        }
        return true;
    }
    friend bool operator==(const JText& text, const JText& other) { return text == std::wstring_view(other); }

private:
    friend class TreeAccess;
    // The top bit of the size marks characters of the text's own.
    static constexpr std::size_t kOwned = std::size_t(1) << (sizeof(std::size_t) * 8 - 1);
    // Characters that someone else keeps for as long as the text lives.
    JText(const wchar_t* characters, std::size_t size) : data_(characters), size_(size) {}
    void Free()
    {
        if ((size_ & kOwned) != 0) {
            ValuePool::Release(const_cast<wchar_t*>(data_));
        }
    }

    const wchar_t* data_ = L"";
    std::size_t size_ = 0;
};

// A key and its value, as an object holds them; the value is null for JSON null.
using JPair = std::pair<JText, JValue*>;

// Room of the document's memory for `bytes`, or of ValuePool when `arena` is null; and its
// return, which leaves the document's memory to its owner.
PELLOW_API void* StorageAllocate(Arena* arena, std::size_t bytes);
PELLOW_API void StorageFree(Arena* arena, void* memory, std::size_t bytes);

// Where a container keeps its elements: in the memory of the parsed document it belongs to,
// which the document frees all at once, or in ValuePool.
template <class T> class Storage {
public:
    using value_type = T;
    Storage() = default;
    explicit Storage(Arena* arena) : arena_(arena) {}
    template <class U> Storage(const Storage<U>& other) : arena_(other.arena_) {}
    T* allocate(std::size_t count) { return static_cast<T*>(StorageAllocate(arena_, count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) { StorageFree(arena_, memory, count * sizeof(T)); }
    bool operator==(const Storage& other) const { return arena_ == other.arena_; }
    // The document's memory, null for the heap.
    Arena* GetArena() const { return arena_; }

private:
    template <class U> friend class Storage;
    Arena* arena_ = nullptr;
};

using PairList = std::vector<JPair, Storage<JPair>>;
using ValueList = std::vector<JValue*, Storage<JValue*>>;

// Base of every JSON value. Values are neither copied nor shared: each belongs to at most one
// container, which deletes it with itself.
class PELLOW_API JValue {
public:
    JValue() = default;
    JValue(const JValue&) = delete;
    JValue& operator=(const JValue&) = delete;
    virtual ~JValue();
    // Values made with new come from the library's own memory (ValuePool).
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);
    // Calls the visitor's operation for this value's kind; walking the children is the visitor's.
    virtual void accept(JVisitor& visitor) = 0;
    // Appends an unnamed value. Only an array takes one; true when taken, and then the array owns
    // it. A refused value stays the caller's.
    virtual bool add(JValue* value);
    // Appends a key and its value. Only an object takes them, as add(value) does.
    virtual bool add(std::wstring key, JValue* value);
    // The value as compact JSON text.
    virtual std::wstring toString();
    // This value as an object, or null when it is none.
    virtual JObject* get_jobject();
    // This value as an array, or null when it is none.
    virtual JArray* get_jarray();
};

// Pairs in insertion order, a repeated key at each of its places.
class PELLOW_API JObject final : public JValue {
public:
    JObject() = default;
    ~JObject() override;
    void accept(JVisitor& visitor) override;
    using JValue::add;
    bool add(std::wstring key, JValue* value) override;
    JObject* get_jobject() override;
    std::size_t size() const;
    // The pair at `index`; an index past the end throws a std::string.
    const JPair& get(std::size_t index) const;

private:
    friend class TreeAccess;
    // An object of a parsed document, whose pairs lie in the document's memory.
    explicit JObject(Arena* storage) : pairs_(Storage<JPair>(storage)) {}

    PairList pairs_;
    // The first pairs of a parsed object hold values in the document's memory, which the root of
    // a parsed document owns.
    std::size_t parsed_ = 0;
    Arena* arena_ = nullptr;
};

// Values in order.
class PELLOW_API JArray final : public JValue {
public:
    JArray() = default;
    ~JArray() override;
    void accept(JVisitor& visitor) override;
    using JValue::add;
    bool add(JValue* value) override;
    JArray* get_jarray() override;
    std::size_t size() const;
    // The value at `index` (null for JSON null); an index past the end throws a std::string.
    JValue* get(std::size_t index) const;

private:
    friend class TreeAccess;
    // An array of a parsed document, whose elements lie in the document's memory.
    explicit JArray(Arena* storage) : values_(Storage<JValue*>(storage)) {}

    ValueList values_;
    // As for JObject.
    std::size_t parsed_ = 0;
    Arena* arena_ = nullptr;
};

// A text. Made from narrow text, each byte becoming the wide character of the same value;
// get_string narrows each character back, one above U+00FF becoming '?'.
class PELLOW_API JString final : public JValue {
public:
    explicit JString(const std::string& text);
    void accept(JVisitor& visitor) override;
    std::string get_string() const;

private:
    friend class TreeAccess;
    explicit JString(JText text) : text_(std::move(text)) {}
    JText text_;
};

// A number; every JSON number is read as one.
class PELLOW_API JDouble final : public JValue {
public:
    explicit JDouble(double value);
    void accept(JVisitor& visitor) override;
    double get_double() const;
    // The value truncated toward zero as a 32-bit integer; from 2^31 up to 2^32 - 1 its 32-bit
    // pattern (4294967295 gives -1). Any other value, or one not finite, throws a std::string.
    int get_int() const;

private:
    double value_;
};

// The literal true.
class PELLOW_API JTrue final : public JValue {
public:
    void accept(JVisitor& visitor) override;
};

// The literal false.
class PELLOW_API JFalse final : public JValue {
public:
    void accept(JVisitor& visitor) override;
};

// One operation per kind of value; a visitor that walks a tree visits the children itself.
class PELLOW_API JVisitor {
public:
    virtual ~JVisitor();
    virtual void visit(JObject& object) = 0;
    virtual void visit(JArray& array) = 0;
    virtual void visit(JString& string) = 0;
    virtual void visit(JDouble& number) = 0;
    virtual void visit(JTrue& literal) = 0;
    virtual void visit(JFalse& literal) = 0;
};

// Writes the value that accepts it, with everything below it, as JSON text to a wide stream:
// compact, or indented by four spaces when `pretty`. Each accept writes one whole value; the
// walk keeps its own stack, so no depth of nesting overflows the call stack. A stream that fails
// shows it in its own state.
class PELLOW_API JPrintVisitor final : public JVisitor {
public:
    JPrintVisitor(std::wostream& stream, bool pretty);
    ~JPrintVisitor() override;
    void visit(JObject& object) override;
    void visit(JArray& array) override;
    void visit(JString& string) override;
    void visit(JDouble& number) override;
    void visit(JTrue& literal) override;
    void visit(JFalse& literal) override;

private:
    class Printer;
    std::unique_ptr<Printer> printer_;
};

// Parses JSON text (RFC 8259, strictly) into a tree. Each read stores the root it made in `root`
// (when `root` is not null), and the caller owns it; on any failure a std::string naming the
// reason and the offset in characters (and the path for a file) is thrown, nothing is stored and
// nothing is kept. Texts nesting deeper than `kMaxDepth` arrays and objects are refused.
class PELLOW_API JFile {
public:
    static constexpr int kMaxDepth = 1000;

    // The file's bytes, each as the wide character of the same value.
    void read(std::string path, JValue** root);
    // A whole wide text, up to its terminating null character.
    void readStream(const wchar_t* text, JValue** root);
    // True when `object` holds `key`; then the value of its first pair with that key is stored
    // in `value` (when `value` is not null). A null object holds no key.
    bool find(JObject* object, const std::wstring& key, JValue** value);
};

} // namespace pellow
