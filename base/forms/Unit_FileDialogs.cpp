#include "forms/Unit_FileDialogs.h"

#include "forms/ScriptedResponder.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>

namespace FileFilter {
QString fEntry(const QString &name, const QString &patterns)
{
    return QStringLiteral("%1 (%2)").arg(name, patterns);
}

QString fWorkbook()
{
    return fEntry(QStringLiteral("کارپوشه اکسل"), QStringLiteral("*.xlsx"));
}

QString fPicture()
{
    return fEntry(QStringLiteral("تصوير"), QStringLiteral("*.png"));
}

QString fAllFiles()
{
    return fEntry(QStringLiteral("همه فايل ها"), QStringLiteral("*"));
}
} // namespace FileFilter

namespace {
enum class DialogKind
{
    Open,
    OpenSeveral,
    Save
};

QStringList fFileDialog(QWidget *parent, DialogKind kind, const QString &title, const QString &filter,
                        const QString &proposed, const QString &suffix)
{
    const bool save = kind == DialogKind::Save;
    if (ScriptedResponder::active()) {
        ShownDialog d;
        d.kind = save ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog");
        d.caption = title;
        d.text = proposed;
        d.detail = filter;
        // As the real dialog does with its default suffix; several files come one a line.
        QString answer = ScriptedResponder::respond(d, {});
        if (save && !answer.isEmpty() && !suffix.isEmpty() && QFileInfo(answer).suffix().isEmpty())
            answer += u'.' + suffix;
        if (answer.isEmpty()) return {};
        return kind == DialogKind::OpenSeveral ? answer.split(u'\n', Qt::SkipEmptyParts)
                                               : QStringList{answer};
    }
    // Qt's own dialog, so that its labels can be given in Persian.
    QFileDialog dialog(parent, title, proposed, filter);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setLayoutDirection(Qt::RightToLeft);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save                              ? QFileDialog::AnyFile
                       : kind == DialogKind::OpenSeveral ? QFileDialog::ExistingFiles
                                                         : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(suffix);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("محل :"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("نام فايل :"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("نوع فايل :"));
    dialog.setLabelText(QFileDialog::Accept, save ? QStringLiteral("ذخيره") : QStringLiteral("باز کردن"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("انصراف"));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}
} // namespace

QString fOpenFileDialog(QWidget *parent, const QString &title, const QString &filter, const QString &proposed)
{
    return fFileDialog(parent, DialogKind::Open, title, filter, proposed, {}).value(0);
}

QStringList fOpenFilesDialog(QWidget *parent, const QString &title, const QString &filter)
{
    return fFileDialog(parent, DialogKind::OpenSeveral, title, filter, {}, {});
}

QString fSaveFileDialog(QWidget *parent, const QString &title, const QString &filter, const QString &proposed,
                        const QString &suffix)
{
    return fFileDialog(parent, DialogKind::Save, title, filter, proposed, suffix).value(0);
}

std::optional<QFont> fChooseFont(QWidget *parent, const QFont &current)
{
    bool ok = false;
    QFont font;
    if (ScriptedResponder::active()) {
        ShownDialog d;
        d.kind = QStringLiteral("FontDialog");
        d.text = current.toString();
        const QString answer = ScriptedResponder::respond(d, {});
        ok = !answer.isEmpty() && font.fromString(answer);
    } else {
        font = QFontDialog::getFont(&ok, current, parent);
    }
    if (!ok) return std::nullopt;
    return font;
}
