#pragma once
// How the kernel application shows the outcome of a script call.
#include <ostream>
#include <string>

#include "host/members.h"

namespace TarvelApp {

// Writes a call's result: a text member as its text and a line break, any other member as its
// text form and a line break, an array as its elements, each on its own line in that way (a
// nested array as its text form, "[a, b]"); an empty handle or the null member writes nothing.
// A std::runtime_error when the result holds an object that is no member.
void PrintResult(const Tarvel::AllMemb& result, std::ostream& out);

// tarvel's own line after an error that a module gives for a file it did not find in the
// kernel's application directory ("File \"filterconfig.json\" not found!"): the directory it
// looked in, as an absolute path. Empty for any other error.
std::string ApplicationDirectoryNote(const std::string& error);

// The text of the exception being handled; call only inside a catch block. Knows the texts of
// std::string, std::wstring (narrowed byte per character), std::exception and the kernel's
// TRException*, which it deletes.
std::string DescribeCurrentException();

} // namespace TarvelApp
