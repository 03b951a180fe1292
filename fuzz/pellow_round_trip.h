#pragma once
// What both pellow fuzz targets check of every read: a text is refused with the library's own
// error, or it parses, and then printing the tree and reading the print gives the same tree, and
// printing that tree gives the same text again.
#include <cmath>
#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

#include "pellow.h"

namespace PellowFuzz {

inline std::wstring Printed(pellow::JValue& root, bool pretty)
{
    std::wostringstream text;
    pellow::JPrintVisitor printer(text, pretty);
    root.accept(printer);
    return text.str();
}

// Same kinds, same keys in the same order, same numbers, same texts. Parsed trees nest at most
// the reader's limit deep, so the recursion is bounded.
inline bool SameTree(pellow::JValue* left, pellow::JValue* right)
{
    if (left == nullptr || right == nullptr) {
        return left == right;
    }
    if (pellow::JObject* object = left->get_jobject()) {
        pellow::JObject* other = right->get_jobject();
        if (other == nullptr || other->size() != object->size()) {
            return false;
        }
        for (std::size_t index = 0; index < object->size(); ++index) {
            if (object->get(index).first != other->get(index).first ||
                !SameTree(object->get(index).second, other->get(index).second)) {
                return false;
            }
        }
        return true;
    }
    if (pellow::JArray* array = left->get_jarray()) {
        pellow::JArray* other = right->get_jarray();
        if (other == nullptr || other->size() != array->size()) {
            return false;
        }
        for (std::size_t index = 0; index < array->size(); ++index) {
            if (!SameTree(array->get(index), other->get(index))) {
                return false;
            }
        }
        return true;
    }
    if (auto* number = dynamic_cast<pellow::JDouble*>(left)) {
        auto* other = dynamic_cast<pellow::JDouble*>(right);
        return other != nullptr && other->get_double() == number->get_double() &&
               std::signbit(other->get_double()) == std::signbit(number->get_double());
    }
    // Texts and literals: the same kind with the same JSON text.
    return typeid(*left) == typeid(*right) && left->toString() == right->toString();
}

// Checks a parse that failed: the library's own text, never one of its internal checks.
inline void CheckRefusal(const std::string& error)
{
    if (error.rfind("pellow: ", 0) != 0 || error.find("internal check failed") != std::string::npos) {
        __builtin_trap();
    }
}

inline void CheckRoundTrip(pellow::JValue* root, bool pretty)
{
    if (root == nullptr) {
        return; // the text was null: nothing to print
    }
    const std::wstring text = Printed(*root, pretty);
    pellow::JValue* reread = nullptr;
    pellow::JFile().readStream(text.c_str(), &reread);
    const std::unique_ptr<pellow::JValue> owned(reread);
    if (!SameTree(root, reread) || Printed(*reread, pretty) != text) {
        __builtin_trap();
    }
}

// Checks one read: `read(&root)` parses into the root it is given, or refuses the text.
template <class Read> void CheckRead(Read&& read, bool pretty)
{
    pellow::JValue* root = nullptr;
    try {
        read(&root);
    } catch (const std::string& error) {
        CheckRefusal(error);
        return;
    }
    const std::unique_ptr<pellow::JValue> owned(root);
    CheckRoundTrip(root, pretty);
}

} // namespace PellowFuzz
