// The in-filer's positional read cursor and its primitive reads, through which a Storeable
// loads its values: the n-th read takes the n-th child of the body other than "type" and "name".
#include <cstdlib>
#include <cstring>

#include "filer/json_in_filer_visitor.h"
#include "filer/object_file_keys.h"
#include "filer/object_file_values.h"

namespace Tarvel {

using namespace ObjectFile;

pellow::JObject* JSONInFilerVisitor::NextChildObject(CursorStack& stack, pellow::JObject* current)
{
    while (!stack.Empty()) {
        pellow::JObject* parent = stack.TopParent();
        const int32_t next = stack.TopIndex() + 1;
        stack.Pop();
        if (next < 0 || static_cast<std::size_t>(next) >= parent->size()) {
            // The children are used up: the cursor stands on the body itself from now on.
            return parent;
        }
        stack.Push(parent, next);
        const pellow::JPair& child = parent->get(static_cast<std::size_t>(next));
        if (child.first != kTypeKey && child.first != kNameKey) {
            return AsObject(child.second, location);
        }
    }
    return current;
}

void JSONInFilerVisitor::AdvanceCursor()
{
    if (iterateChildren) {
        cursor = NextChildObject(cursorStack, cursor);
    }
}

template <class Store> void JSONInFilerVisitor::ReadPrimitive(const Store& store)
{
    // Without "value" the target stays as it was.
    if (pellow::JValue* read = nullptr; Find(cursor, kValueKey, read)) {
        store(read);
    }
    AdvanceCursor();
}

void JSONInFilerVisitor::_RFDS(bool& value)
{
    ReadPrimitive([&](pellow::JValue* read) { value = AsFlag(read, location, &kValueKey); });
}

void JSONInFilerVisitor::_RFDS(double& value)
{
    ReadPrimitive([&](pellow::JValue* read) { value = AsNumber(read, location, &kValueKey); });
}

// The four integer reads alike: the 32 bits of the integer, stored unchanged.

void JSONInFilerVisitor::_RFDS(unsigned long& value)
{
    ReadPrimitive([&](pellow::JValue* read) { value = static_cast<uint32_t>(AsInteger(read, location, &kValueKey)); });
}

void JSONInFilerVisitor::_RFDS(long& value)
{
    ReadPrimitive([&](pellow::JValue* read) { value = AsInteger(read, location, &kValueKey); });
}

void JSONInFilerVisitor::_RFDS(int& value)
{
    ReadPrimitive([&](pellow::JValue* read) { value = AsInteger(read, location, &kValueKey); });
}

void JSONInFilerVisitor::_RFDS(unsigned int& value)
{
    ReadPrimitive([&](pellow::JValue* read) { value = static_cast<uint32_t>(AsInteger(read, location, &kValueKey)); });
}

void JSONInFilerVisitor::_RFDS(char*& text)
{
    ReadPrimitive([&](pellow::JValue* read) {
        char* copy = strdup(AsText(read, location, &kValueKey).c_str());
        std::free(text);
        text = copy;
    });
}

void JSONInFilerVisitor::_RFDS(UnknownPTR<TRVector3d> vector)
{
    ReadVector(vector, cursor);
    AdvanceCursor();
}

void JSONInFilerVisitor::_RFDS(UnknownPTR<TRPoint3d> point)
{
    ReadPoint(point, cursor);
    AdvanceCursor();
}

} // namespace Tarvel
