#include "platform/linux/desktop_open.h"

#include "model/launch_target.h"
#include "platform/bytes.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace tarvik::platform {
namespace {

OpenResult failed(const QString& reason) {
    return OpenResult{false, reason};
}

QString noSuchFile() {
    return QCoreApplication::translate("Platform", "There is no such file, folder or program.");
}

// Two letters at least, so that a drive letter never passes for a scheme.
bool hasScheme(const QString& target) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(target).hasMatch();
}

// Split by the model's rule, the one a dropped entry's arguments are quoted by.
QStringList argumentsOf(const std::string& parameters) {
    QStringList arguments;
    for (const std::string& argument : model::SplitParameters(parameters))
        arguments.append(fromBytes(argument));
    return arguments;
}

OpenResult startProgram(const QString& program, const std::string& parameters) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(argumentsOf(parameters));
    if (!process.startDetached())
        return failed(QCoreApplication::translate("Platform", "It could not be started: %1")
                          .arg(process.errorString()));
    return OpenResult{true, {}};
}

OpenResult openWithDesktop(const QUrl& url) {
    if (!url.isValid() || !QDesktopServices::openUrl(url))
        return failed(QCoreApplication::translate("Platform", "No program is set up to open it."));
    return OpenResult{true, {}};
}

} // namespace

QString programPath(const QString& target) {
    if (target.isEmpty())
        return {};
    if (!target.contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(target);
        if (!found.isEmpty() && QFileInfo(found).isFile())
            return found;
    }
    const QFileInfo file(target);
    if (file.isFile() && file.isExecutable())
        return file.absoluteFilePath();
    return {};
}

OpenResult desktopOpen(const std::string& target, const std::string& parameters) {
    const QString text = fromBytes(target);
    const QString program = programPath(text);
    if (!program.isEmpty())
        return startProgram(program, parameters);
    const QFileInfo file(text);
    if (!text.isEmpty() && file.exists())
        return openWithDesktop(QUrl::fromLocalFile(file.absoluteFilePath()));
    if (hasScheme(text))
        return openWithDesktop(QUrl(text));
    return failed(noSuchFile());
}

} // namespace tarvik::platform
