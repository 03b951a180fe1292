#pragma once
// Hand-written object files read through the JSON in-filer straight into the drawing's database,
// without the import around it, so that a test sees what the reader itself made of a file: the
// file's numbers untranslated, the objects where the reader put them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "drawing_builder.h"
#include "filer/json_in_filer_visitor.h"
#include "thrown.h"

namespace Tarvel {

class InFilerTest : public ::testing::Test {
protected:
    // A fresh drawing: its root is #1, and the first object a read adds gets #2.
    TarvelApp::DrawingBuilder drawing;
    JSONInFilerVisitor filer;

    void Read(const std::wstring& text)
    {
        std::wistringstream stream(text);
        filer.ReadFromStream(stream, &TarvelApp::Database());
    }
    Thrown ReadFails(const std::wstring& text)
    {
        return ThrownBy([&] { Read(text); });
    }
    static TRObject& Object(int32_t number)
    {
        TRObject* object = dynamic_cast<TRObject*>(TarvelApp::Database().GetDbObject(number));
        if (object == nullptr) {
            throw std::string("no object #" + std::to_string(number));
        }
        return *object;
    }
    // The members that an object entry with this "members" list reads into its object (#2).
    std::vector<Members*>& ReadMembers(const std::wstring& members)
    {
        Read(LR"({"objects": [{"id": 7, "members": )" + members + L"}]}");
        return Object(2).GetMembers();
    }
};

} // namespace Tarvel
