#include "forms/Unit_FileDialogs.h"

#include "forms/ScriptedResponder.h"

#include <QFileDialog>
#include <QFileInfo>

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
QString fFileDialog(QWidget *parent, bool save, const QString &title, const QString &filter,
                    const QString &proposed, const QString &suffix)
{
    if (ScriptedResponder::active()) {
        ShownDialog d;
        d.kind = save ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog");
        d.caption = title;
        d.text = proposed;
        d.detail = filter;
        // As the real dialog does with its default suffix.
        QString answer = ScriptedResponder::respond(d, {});
        if (save && !answer.isEmpty() && !suffix.isEmpty() && QFileInfo(answer).suffix().isEmpty())
            answer += u'.' + suffix;
        return answer;
    }
    // Qt's own dialog, so that its labels can be given in Persian.
    QFileDialog dialog(parent, title, proposed, filter);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setLayoutDirection(Qt::RightToLeft);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(suffix);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("محل :"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("نام فايل :"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("نوع فايل :"));
    dialog.setLabelText(QFileDialog::Accept, save ? QStringLiteral("ذخيره") : QStringLiteral("باز کردن"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("انصراف"));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}
} // namespace

QString fOpenFileDialog(QWidget *parent, const QString &title, const QString &filter, const QString &proposed)
{
    return fFileDialog(parent, false, title, filter, proposed, {});
}

QString fSaveFileDialog(QWidget *parent, const QString &title, const QString &filter, const QString &proposed,
                        const QString &suffix)
{
    return fFileDialog(parent, true, title, filter, proposed, suffix);
}
