#pragma once

#include "core/ProgramControl.h"
#include "core/basBrowser.h"
#include "platform/Forms.h"

#include <QStringList>

// The running program as the supervisor's and the configuration windows see it,
// recording what they ask of it; the shortcut calls keep gbytDisableShortcuts as
// the real ones do.
class FakeProgram final : public ProgramControl
{
public:
    void DisableShortcuts() override
    {
        basBrowser::gbytDisableShortcuts = 1;
        calls << QStringLiteral("DisableShortcuts");
    }
    void EnableShortcuts() override
    {
        basBrowser::gbytDisableShortcuts = 0;
        calls << QStringLiteral("EnableShortcuts");
    }
    void ReloadConfigFile() override { calls << QStringLiteral("ReloadConfigFile"); }
    void EndProgram() override { calls << QStringLiteral("EndProgram"); }
    bool IsFormLoaded(const QString &name) const override { return Forms::isLoaded(name); }

    QStringList calls;
};
