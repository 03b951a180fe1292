#pragma once
// What a call threw, kind and text together, so that tables of cases can compare both at once.
// A kernel error (TRException*) is deleted here, as its catcher must.
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "byte_text.h"
#include "host/unknown.h"

namespace Tarvel {

struct Thrown {
    // "std::string", "std::wstring" (its text narrowed byte per character), "std::runtime_error",
    // "std::exception", "TRException*", "" for nothing.
    std::string kind;
    std::string text;
    bool operator==(const Thrown&) const = default;

    static Thrown AsText(const std::string& text) { return {"std::string", text}; }
    static Thrown AsWideText(const std::string& text) { return {"std::wstring", text}; }
    static Thrown AsRuntimeError(const std::string& text) { return {"std::runtime_error", text}; }
    static Thrown AsKernelError(const std::string& text) { return {"TRException*", text}; }
};

inline std::ostream& operator<<(std::ostream& out, const Thrown& thrown)
{
    return out << (thrown.kind.empty() ? "nothing" : thrown.kind) << " \"" << thrown.text << "\"";
}

template <class Call> Thrown ThrownBy(Call&& call)
{
    try {
        call();
    } catch (const std::string& text) {
        return {"std::string", text};
    } catch (const std::wstring& text) {
        return {"std::wstring", NarrowBytes(text)};
    } catch (TRException* error) {
        std::unique_ptr<TRException> owned(error);
        return {"TRException*", owned->GetText()};
    } catch (const std::runtime_error& error) {
        return {"std::runtime_error", error.what()};
    } catch (const std::exception& error) {
        return {"std::exception", error.what()};
    }
    return {};
}

} // namespace Tarvel
