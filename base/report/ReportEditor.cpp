#include "report/ReportEditor.h"

#include "forms/ScriptedResponder.h"
#include "forms/Unit_Messages.h"
#include "report/ReportTemplate.h"
#include "text/Unit_Text.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QSaveFile>

ReportEditor::ReportEditor(const QString &fileName, QWidget *parent) : QDialog(parent), vFileName(fileName)
{
    setWindowTitle(QFileInfo(fileName).fileName());
    Editor = new QPlainTextEdit(this);
    Editor->setLayoutDirection(Qt::LeftToRight);
    Editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly)) Editor->setPlainText(QString::fromUtf8(file.readAll()));

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("ذخيره"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("خروج"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (fSave()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Editor);
    layout->addWidget(buttons);
    resize(900, 650);
}

bool ReportEditor::fSave()
{
    const QByteArray text = Editor->toPlainText().toUtf8();
    QString error;
    if (ReportTemplate check; !check.load(text, &error)) {
        pMsgError(
            QStringLiteral("فایل چاپ \"%1\" قابل خواندن نمی باشد.").arg(QFileInfo(vFileName).fileName()));
        return false;
    }
    QSaveFile file(vFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        pMsgError(
            QStringLiteral("فایل چاپ \"%1\" وجود ندارد و یا قابل دسترسی نمی باشد.").arg(fLtr(vFileName)));
        return false;
    }
    return true;
}

void pDesignReport(const QString &fileName, QWidget *parent)
{
    if (ScriptedResponder::active()) {
        ShownDialog shown;
        shown.kind = QStringLiteral("Designer");
        shown.text = QFileInfo(fileName).fileName();
        ScriptedResponder::note(shown);
        return;
    }
    ReportEditor editor(fileName, parent);
    editor.exec();
}
