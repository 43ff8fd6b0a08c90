#include "chart/Unit_Acc_DefineBank.h"

#include "chart/Unit_Acc_DefineArm.h"
#include "chart/Unit_Acc_DefineBankData.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>

namespace {
const QString BankTable = QStringLiteral("Tbl_Acc_DefineBank");
} // namespace

TForm_Acc_DefineBank::TForm_Acc_DefineBank(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_DefineBank"));
    setWindowTitle(QStringLiteral("معرفي بانک"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = BankTable;
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 432);
    pSetRight(Verb::Edit, 433);
    pSetRight(Verb::Delete, 434);

    ADO_DefineBank = new DataSet(this);
    const SqlStatement rows = fAccBankRows();
    ADO_DefineBank->setSql(rows.sql, rows.values);
    ADO_DefineBank->open();

    MyEdit_NameBank = new TMyEdit(this);
    MyEdit_NameBank->setMaxLength(50);
    MyEdit_NameLatinBank = new TMyEdit(this);
    MyEdit_NameLatinBank->setMaxLength(50);
    MyEdit_CodeFormal = new TMyEdit(this);
    MyEdit_CodeFormal->setReadOnly(true);
    MyEdit_NameFormal = new TMyEdit(this);
    MyEdit_NameFormal->setReadOnly(true);
    for (TMyEdit *edit : {MyEdit_CodeFormal, MyEdit_NameFormal})
        edit->installEventFilter(this);
    AclSelectFormal =
        fAddAction("AclSelectFormal", QStringLiteral("انتخاب تفصيلي"), [this] { AclSelectFormalExecute(); });
    AclDefineArm = fAddAction("AclDefineArm", QStringLiteral("شعبه بانک"), [this] { AclDefineArmExecute(); });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] { AclExportToExecute(); });

    MyDBGrid_DefineBank = fListGrid(ADO_DefineBank,
                                    {{QStringLiteral("NameBank"), QStringLiteral("عنوان")},
                                     {QStringLiteral("NameLatinBank"), QStringLiteral("نام لاتين بانک")},
                                     {QStringLiteral("CodeFormal"), QStringLiteral("کد تفصيلي")},
                                     {QStringLiteral("NameFormal"), QStringLiteral("عنوان تفصيلي")}},
                                    this);
    vExportGrid = fListGrid(ADO_DefineBank,
                            {{QStringLiteral("RecNo"), QStringLiteral("کد بانک")},
                             {QStringLiteral("NameBank"), QStringLiteral("نام بانک")},
                             {QStringLiteral("NameLatinBank"), QStringLiteral("نام لاتین بانک")},
                             {QStringLiteral("CodeFormal"), QStringLiteral("کد تفضیلی")},
                             {QStringLiteral("NameFormal"), QStringLiteral("عنوان تفضیلی")}},
                            this);
    vExportGrid->hide();

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast,
                         AclDefineArm, AclExportTo, AclExit});
    toolBar->addActions(fListPrintActions(
        this, [] { return fLatinTemplate(QStringLiteral("Rep_Acc_DefineBank")); }, ADO_DefineBank,
        AclPrinting));
    auto *formalRow = new QHBoxLayout;
    formalRow->addWidget(MyEdit_CodeFormal);
    formalRow->addWidget(new QLabel(QStringLiteral("عنوان تفصيلي :"), this));
    formalRow->addWidget(MyEdit_NameFormal, 2);
    auto *picker = new QToolBar(this);
    picker->addAction(AclSelectFormal);
    formalRow->addWidget(picker);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نام بانک :"), MyEdit_NameBank);
    fields->addRow(QStringLiteral("نام لاتين بانک :"), MyEdit_NameLatinBank);
    fields->addRow(QStringLiteral("کد تفصيلي :"), formalRow);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_DefineBank);

    vFields.bindText(MyEdit_NameBank, QStringLiteral("NameBank"));
    vFields.bindText(MyEdit_NameLatinBank, QStringLiteral("NameLatinBank"));
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_DefineBank});
    connect(AclOk, &QAction::enabledChanged, AclSelectFormal, &QAction::setEnabled);
    connect(AclEdit, &QAction::enabledChanged, AclDefineArm, &QAction::setEnabled);
    connect(AclNew, &QAction::enabledChanged, AclExportTo, &QAction::setEnabled);
    setDataSet(ADO_DefineBank);
    AclSelectFormal->setEnabled(AclOk->isEnabled());
    AclDefineArm->setEnabled(AclEdit->isEnabled());
    AclDefineArm->setVisible(false);
    resize(640, 480);
}

TForm_Acc_DefineBank::~TForm_Acc_DefineBank()
{
    setDataSet(nullptr);
}

void TForm_Acc_DefineBank::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    AclDefineArm->setVisible(!fAccessDenied(QString(), 435));
    fSetFocus(MyDBGrid_DefineBank);
}

bool TForm_Acc_DefineBank::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == MyEdit_CodeFormal || watched == MyEdit_NameFormal) && event->type() == QEvent::KeyPress &&
        fEditing()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            pChooseFormal(0, QString(), QString());
            return true;
        }
    }
    return TFormBase::eventFilter(watched, event);
}

void TForm_Acc_DefineBank::AclFetchExecute()
{
    vRecNo = ADO_DefineBank->value(QStringLiteral("RecNo")).toInt();
    TFormBase::AclFetchExecute();
    pChooseFormal(ADO_DefineBank->value(QStringLiteral("RefFormal")).toInt(),
                  ADO_DefineBank->asString(QStringLiteral("CodeFormal")),
                  ADO_DefineBank->asString(QStringLiteral("NameFormal")));
}

void TForm_Acc_DefineBank::AclClearExecute()
{
    vRecNo = 0;
    TFormBase::AclClearExecute();
    pChooseFormal(0, QString(), QString());
}

void TForm_Acc_DefineBank::pChooseFormal(int recNo, const QString &code, const QString &name)
{
    vRefFormal = recNo;
    MyEdit_CodeFormal->setText(code);
    MyEdit_NameFormal->setText(name);
}

void TForm_Acc_DefineBank::AclSelectFormalExecute()
{
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست شرکت ها"),
                  QStringLiteral("vCodeFormal"), QStringLiteral("کد"), QStringLiteral("NameFormal"),
                  QStringLiteral("عنوان"), fAccBankCompaniesCondition(), false, 100, 15);
    if (fShowFormModal(list) != QDialog::Accepted) return;
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    pChooseFormal(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt(),
                  list.ADO_MultiList->asString(QStringLiteral("vCodeFormal")),
                  list.ADO_MultiList->asString(QStringLiteral("NameFormal")));
}

bool TForm_Acc_DefineBank::fErrorInsert()
{
    const QString name = MyEdit_NameBank->text().trimmed();
    if (name.isEmpty()) {
        pMsgEnter(QStringLiteral("نام بانک"));
    } else if (fAccBankNameHeld(name, vNew ? 0 : vRecNo)) {
        pMsgDuplicate(QStringLiteral("نام بانک"));
    } else {
        return false;
    }
    fSetFocus(MyEdit_NameBank);
    return true;
}

bool TForm_Acc_DefineBank::fInUse()
{
    if (!fAccBankHasBranches(vRecNo)) return false;
    pMsgNotAllowed(QStringLiteral("حذف"));
    return true;
}

void TForm_Acc_DefineBank::pSave()
{
    // A cleared detail account is cleared in the row too.
    const QVariant refFormal = vRefFormal > 0 ? QVariant(vRefFormal) : QVariant(QMetaType(QMetaType::Int));
    const QString name = MyEdit_NameBank->text().trimmed(),
                  latinName = MyEdit_NameLatinBank->text().trimmed();
    if (vNew) {
        vRecNo = fGeneratePK(QStringLiteral("dbo"), BankTable);
        pAccInsertBank(vRecNo, name, latinName, refFormal);
    } else {
        // The bank as the list read it (fEditVersion): the server refuses one changed since.
        pAccUpdateBank(vRecNo, name, latinName, refFormal, fEditVersion());
    }
}

void TForm_Acc_DefineBank::pDelete()
{
    pAccDeleteBank(vRecNo);
}

void TForm_Acc_DefineBank::pDone(Verb verb)
{
    const TOperation operation = fDoneOperation(verb);
    pControlUsers(this, operation, vRecNo, MyEdit_NameBank->text().trimmed(),
                  MyEdit_NameLatinBank->text().trimmed(), QString());
}

QVariantList TForm_Acc_DefineBank::fSavedKey() const
{
    return {vRecNo};
}

void TForm_Acc_DefineBank::AclDefineArmExecute()
{
    if (ADO_DefineBank->isEmpty() || fEditing()) return;
    if (fAccessDenied(QStringLiteral("تغییر"), 435)) return;
    TForm_Acc_DefineArm form(vRecNo, MyEdit_NameBank->text(), this);
    fShowFormModal(form);
}

void TForm_Acc_DefineBank::AclExportToExecute()
{
    TForm_Main_ExportTo exportTo(this);
    const QString title = QStringLiteral("لیست بانک ها");
    exportTo.AddFieldToLisBox(ADO_DefineBank, vExportGrid, title, title);
    fShowFormModal(exportTo);
}
