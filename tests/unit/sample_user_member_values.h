#pragma once
// The sample user member with a value of every kind it saves, the 32-bit edges included, as the
// tests of its own save and of its object-file entry expect it.
#include "member_values.h"
#include "stand_in_hooks.h"

namespace Tarvel {

inline AllMemb FilledSampleUserMember(const std::string& name)
{
    return TarvelApp::Build::User(name, [](StandIn::SampleUserMember& options) {
        options.count = -12;
        options.mask = 4294967295u;
        options.level = -3;
        options.code = 2147483648u;
        options.enabled = true;
        options.factor = 0.5;
        options.label = "Gewinde M12";
        options.note.Set("Anzugsmoment");
        options.point->Set(1, 2, 3);
        options.axis->Set(0, 0, -1);
    });
}

} // namespace Tarvel
