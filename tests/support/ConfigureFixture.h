#pragma once

#include "FakeProgram.h"
#include "WindowTests.h"

#include "core/ProgramControl.h"
#include "platform/Forms.h"

#include <QStringList>
#include <QtTest>

#include <sys/resource.h>

class frmConfigure;

// What the tests of the configuration windows share.
namespace ConfigureFixture {

// While it lives, no file of the process can be written past the given size:
// a disk that fills up part-way.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
};

// The list's location as the settings store holds it; "(none)" when unset.
QString storedConfigPath();

// The file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString &path);

// Record 1 of TestSupport::state().configPath into the settings globals, as start-up reads it.
void loadHeader();

// A configuration screen, shown and active with its grid focused; the caller
// owns it. Null, with the test failed, when it never became active.
frmConfigure *showScreen(ProgramControl &program, QWidget *parent = nullptr);

// A file that stands where a folder should be: nothing can be opened "inside" it,
// not even by root, which file permissions do not stop.
void blockFolder(const QString &folder);

} // namespace ConfigureFixture
