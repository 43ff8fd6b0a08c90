#include "master/Unit_Sal_MasterList.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "master/Unit_Sal_BaseDataExchange.h"
#include "master/Unit_Sal_MasterListData.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

TForm_Sal_MasterList::TForm_Sal_MasterList(const SalListSpec &spec, QWidget *parent)
    : TForm_Clr_List(spec.list, parent), vSalSpec(spec)
{
    ADO_List = spec.dataSet;
    vKeySchema = QStringLiteral("Sal");
    vKeyTable = spec.list.table.section(u'.', -1);
    vBalloonNew = 0;
    vBalloonChanged = 0;
    MyEdit_Code = new TMyEdit(this);
    MyEdit_Code->SetEditMode(edDigit);
    MyEdit_Code->setMaxLength(spec.codeLength);
    MyEdit_Code->setObjectName(QStringLiteral("MyEdit_Code"));
    vFields.bindText(MyEdit_Code, spec.codeField);
    MyEdit_Code->setPlaceholderText(QString::number(spec.codeLength) + QStringLiteral(" رقم"));
    Label_CodeFormat = new QLabel(QStringLiteral("فرمت استاندارد کد ") + QString::number(spec.codeLength) +
                                      QStringLiteral(" رقمي مي باشد."),
                                  this);
    Label_CodeFormat->setObjectName(QStringLiteral("Label_CodeFormat"));
    Label_CodeFormat->setStyleSheet(QStringLiteral("color: maroon;"));
    // Wrapped rather than cut where the row is narrower than the line.
    Label_CodeFormat->setWordWrap(true);
    Label_CodeFormat->hide();
    connect(MyEdit_Code, &QLineEdit::textChanged, this, [this](const QString &text) {
        const int length = text.trimmed().length();
        Label_CodeFormat->setVisible(!MyEdit_Code->isReadOnly() && length > 0 &&
                                     length != vSalSpec.codeLength);
    });
    CheckBox_IsActive = new QCheckBox(QStringLiteral("فعال"), this);
    // The list's own preview gives way to the sale lists' print commands: one «چاپ», one Ctrl+P.
    delete AclPrintPreview;
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { fPrint(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { fPrint(3); });
    vToolBar->addActions({AclPrinting, AclPrintPreview, AclPrintSetup, AclExit});
}

TForm_Sal_MasterList::~TForm_Sal_MasterList()
{
    setDataSet(nullptr);
}

void TForm_Sal_MasterList::pFinish(const QList<QPair<QString, QString>> &columns)
{
    vFieldsLayout->addRow(QString(), Label_CodeFormat);
    vFieldsLayout->addRow(QString(), CheckBox_IsActive);
    vFields.bindSwitch(CheckBox_IsActive, QStringLiteral("IsActive"), true);
    vSalSpec.refresh();
    pAddGrid(columns);
    // Sending on a head office, receiving on a branch.
    if (const ExchangeKind *kind = fSalExchangeKind(QStringLiteral("Define") + vSalSpec.useKind))
        pAddExchangeActions(*kind);
    AclSearchExecute();
}

void TForm_Sal_MasterList::pReadList()
{
    vSalSpec.refresh();
}

void TForm_Sal_MasterList::pSetEditable(QWidget *field, bool editable)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->setReadOnly(!editable);
    else if (field)
        field->setEnabled(editable);
}

void TForm_Sal_MasterList::AclNewExecute()
{
    vLockBox = false;
    TForm_Clr_List::AclNewExecute();
}

void TForm_Sal_MasterList::AclEditExecute()
{
    if (ADO_List->isEmpty() || fVerbDenied(Verb::Edit)) return;
    vLockBox = !fUse().isEmpty();
    TForm_Clr_List::AclEditExecute();
    if (!fEditing()) return;
    pSetEditable(MyEdit_Code, !vLockBox);
    for (QWidget *field : vKeptFields)
        pSetEditable(field, !vLockBox);
    if (vLockBox) fSetFocus(CheckBox_IsActive);
}

QString TForm_Sal_MasterList::fUse() const
{
    if (ADO_List->isEmpty()) return {};
    return fSalMasterUse(vSalSpec.useKind, fRecNo());
}

bool TForm_Sal_MasterList::fInUse()
{
    const QString use = fUse();
    if (use.isEmpty()) return false;
    pMsgError(use);
    return true;
}

bool TForm_Sal_MasterList::fErrorInsert()
{
    const QString code = MyEdit_Code->text().trimmed();
    if (code.isEmpty() || code.length() != vSalSpec.codeLength) {
        if (code.isEmpty())
            pMsgEnter(vSalSpec.codeWord);
        else
            pMsgDigitFormat(QStringLiteral("کد ") + QString::number(vSalSpec.codeLength));
        fSetFocus(MyEdit_Code);
        return true;
    }
    return fErrorFields();
}

void TForm_Sal_MasterList::pSave()
{
    try {
        if (vNew) {
            ADO_List->append();
            pNewRow(*ADO_List);
        }
        vFields.pPost(*ADO_List);
        pPostFields(*ADO_List);
        ADO_List->post();
    } catch (const SqlError &e) {
        // Another row of the company holds the code or the title: its unique index refused the save.
        for (const auto &[index, word, field] : vSalSpec.uniques) {
            if (!fIsUniqueViolation(e.text, index)) continue;
            ADO_List->cancel();
            pMsgDuplicate(word);
            if (QWidget *box = findChild<QWidget *>(field)) fSetFocus(box);
            throw ActionAborted();
        }
        ADO_List->cancel();
        throw;
    }
}

void TForm_Sal_MasterList::AclPrintingExecute()
{
    fPrint(1);
}

int TForm_Sal_MasterList::fPrint(int mode)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return 0;
    pReportQuery(mode, vSpec.printTemplate, windowTitle(), *ADO_List);
    return mode;
}
