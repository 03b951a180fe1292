#pragma once
// What a filer keeps of the errors it meets: the list the kernel evaluates after an export, and
// the path of the object or array being written, which error texts quote.
#include <string>
#include <vector>

namespace Tarvel {

class ArrayMem;
class TRObject;

// The texts of the errors a filer met and went on after, in order.
class ErrorList {
public:
    void Add(const std::string& text) { texts_.push_back(text); }
    const std::vector<std::string>& GetTexts() const { return texts_; }
    bool IsEmpty() const { return texts_.empty(); }
    void Clear() { texts_.clear(); }

private:
    std::vector<std::string> texts_;
};

// A virtual base of the filers: the error list and the current path.
class FilerErrorHandling {
public:
    virtual ~FilerErrorHandling() = default;

    ErrorList& GetErrorList() { return errorList; }

    // The path being written: an object's full name, extended by "." and an array's name for
    // each array member entered. The member writers copy it and set it back.
    const std::string& GetCurrentPath() const { return currentPath; }
    void SetCurrentPath(const std::string& path) { currentPath = path; }
    // The object's full name (TRObject::GetFullName).
    void SetCurrentPath(TRObject* object);
    // The path so far, ".", the array's name.
    void SetCurrentPath(ArrayMem* array);

    // Reports each listed text through the user interface as a warning (level 1, code 0), in
    // order, and empties the list. The kernel calls it when an export has finished.
    void EvaluateAndResetErrorList();

    ErrorList errorList;
    std::string currentPath;
};

} // namespace Tarvel
