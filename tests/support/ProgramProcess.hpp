#pragma once
// The built program run as its own process, as a user runs it from a shell.

#include <functional>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace zeit_test {

struct ProgramRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program (ZEIT_PROGRAM) with `arguments` in `folder` and waits for its end. `change`
// adjusts the environment. Qt's note about a missing XDG_RUNTIME_DIR stays out of the error output.
// `inChild` runs in the child process just before the program starts (limits, signals).
template <typename Change>
ProgramRun RunProgram(const QStringList& arguments, const QString& folder, Change change,
                      const std::function<void()>& inChild = {}) {
    const QString runtime = folder + "/.laufzeit";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime);
    change(environment);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    if (inChild) {
        process.setChildProcessModifier(inChild);
    }
    process.start(ZEIT_PROGRAM, arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

inline ProgramRun RunProgram(const QStringList& arguments, const QString& folder) {
    return RunProgram(arguments, folder, [](QProcessEnvironment&) {});
}

} // namespace zeit_test
