#pragma once

#include "TestSupport.h"

#include "core/ProgramControl.h"
#include "platform/Forms.h"

#include <QStringList>

// The running program as the supervisor's and the configuration windows see it,
// recording what they ask of it. Its state is the test's (TestSupport::state()),
// and the shortcut calls record the setting there as the real ones do.
class FakeProgram final : public ProgramControl
{
public:
    ProgramState &state() override { return TestSupport::state(); }
    void DisableShortcuts() override
    {
        TestSupport::state().settings.flags.disableShortcuts = 1;
        calls << QStringLiteral("DisableShortcuts");
    }
    void EnableShortcuts() override
    {
        TestSupport::state().settings.flags.disableShortcuts = 0;
        calls << QStringLiteral("EnableShortcuts");
    }
    void ReloadConfigFile() override { calls << QStringLiteral("ReloadConfigFile"); }
    void EndProgram() override { calls << QStringLiteral("EndProgram"); }
    bool IsFormLoaded(const QString &name) const override { return Forms::isLoaded(name); }

    QStringList calls;
};
