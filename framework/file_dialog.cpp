#include "framework/file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "framework/hook.h"

// Qt reads the patterns from the last parenthesised group of the shown name.
QString QtNameFilter(const FileFilter& filter) {
    QStringList patterns = filter.patterns.split(';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
        if (pattern == "*.*") pattern = "*";
    }
    QString name = filter.name;
    const qsizetype open = name.lastIndexOf('(');
    if (open >= 0 && name.endsWith(')')) name.truncate(open);
    else name += ' ';
    return name + '(' + patterns.join(' ') + ')';
}

namespace {

std::optional<FileDialogResult> ShowDialog(const FileDialogRequest& request) {
    const bool open = request.mode == FileDialogMode::Open;
    QFileDialog dialog(QApplication::activeWindow(), open ? QStringLiteral("Open") : QStringLiteral("Save As"));
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList filters;
    for (const FileFilter& filter : request.filters) filters << QtNameFilter(filter);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    }
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const qsizetype selected = filters.indexOf(dialog.selectedNameFilter());
    return FileDialogResult{dialog.selectedFiles().front(),
                            selected >= 0 ? static_cast<int>(selected) + 1 : request.filterIndex};
}

}  // namespace

FileDialogHook SetFileDialogHook(FileDialogHook hook) { return ReplaceHook(std::move(hook)); }

std::vector<FileFilter> ParseFilterText(std::string_view text) {
    const QStringList parts = QString::fromUtf8(text).split('|');
    std::vector<FileFilter> filters;
    for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) {
        filters.push_back({parts[i], parts[i + 1]});
    }
    return filters;
}

std::optional<FileDialogResult> ChooseFile(const FileDialogRequest& request) {
    std::optional<FileDialogResult> result = HookOr<FileDialogHook>(ShowDialog, request);
    if (result && request.mode == FileDialogMode::Open) QDir::setCurrent(QFileInfo(result->path).absolutePath());
    return result;
}
