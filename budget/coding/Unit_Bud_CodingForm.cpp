#include "coding/Unit_Bud_CodingForm.h"

#include "Unit_Bud_Main.h"
#include "chart/Unit_Acc_ChartCodes.h"
#include "chart/Unit_Acc_DetailKindForm.h"
#include "chart/Unit_Acc_ExchangeForms.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_XlsxReader.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <memory>

int fBudLenGroup()
{
    return Budget().BudLenGroup;
}
int fBudLenTotal()
{
    return Budget().BudLenTotal;
}
int fBudLenMoein()
{
    return Budget().BudLenMoein;
}
int fBudLenOther()
{
    return Budget().BudLenOther;
}
int fBudLenCredibility()
{
    return Budget().BudLenCredibility;
}
int fBudLenProject()
{
    return Budget().BudLenProject;
}
int fBudLenCostCenter()
{
    return Budget().BudLenCostCenter;
}
int fBudLenValuta()
{
    return Budget().BudLenValuta;
}
void pAddCellarKinds(QComboBox *box)
{
    for (const KeyName &kind : fBudCellarKinds())
        box->addItem(kind.name, kind.key.toString());
}

int fBudLenPersona()
{
    return Budget().BudLenPersona;
}
int fBudLenCompany()
{
    return Budget().BudLenCompany;
}
int fBudLenCellar()
{
    return Budget().BudLenCellar;
}

TForm_Bud_Coding::TForm_Bud_Coding(const BudCodingKind &kind, QWidget *parent)
    : TFormBase(parent), vKind(kind)
{
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};

    ADO_List = new DataSet(this);
    pOpenList();

    const int length = kind.codeLength();
    MyEdit_Code = new TMyEdit(this);
    MyEdit_Code->setObjectName(QStringLiteral("MyEdit_Code"));
    MyEdit_Code->SetEditMode(edDigit);
    MyEdit_Code->setMaxLength(length > 0 ? length : 30);
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setObjectName(QStringLiteral("MyEdit_Name"));
    MyEdit_Name->setMaxLength(kind.nameLength);
    MyEdit_Latin = new TMyEdit(this);
    MyEdit_Latin->setObjectName(QStringLiteral("MyEdit_Latin"));
    MyEdit_Latin->setMaxLength(kind.latinLength);
    MyEdit_Latin->setLayoutDirection(Qt::LeftToRight);
    vFields.bindText(MyEdit_Code, kind.codeField);
    vFields.bindText(MyEdit_Name, kind.nameField);
    vFields.bindText(MyEdit_Latin, kind.latinField);
    vOwnColumns = {kind.codeField, kind.nameField, kind.latinField};

    vFieldsLayout = new QFormLayout;
    vFieldsLayout->addRow(kind.codeCaption, MyEdit_Code);
    vFieldsLayout->addRow(kind.nameCaption, MyEdit_Name);
    vFieldsLayout->addRow(QStringLiteral("عنوان لاتين :"), MyEdit_Latin);
    if (!kind.parentTable.isEmpty()) {
        Label_ParentCode = new QLabel(this);
        Label_ParentCode->setObjectName(QStringLiteral("Label_ParentCode"));
        Label_ParentName = new QLabel(this);
        Label_ParentName->setObjectName(QStringLiteral("Label_ParentName"));
        vFieldsLayout->addRow(kind.parentCaption, Label_ParentCode);
        vFieldsLayout->addRow(QString(), Label_ParentName);
        AclSelectParent =
            fAddAction("AclSelectParent", kind.parentPickTitle, [this] { AclSelectParentExecute(); });
        connect(MyEdit_Code, &QLineEdit::textEdited, this, [this] { pFindParent(); });
    }
    if (kind.rightActive > 0) {
        CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);
        CheckBox_Active->setObjectName(QStringLiteral("CheckBox_Active"));
        vFieldsLayout->addRow(QString(), CheckBox_Active);
        pBindOwn(CheckBox_Active, QStringLiteral("Active"));
    }

    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    AclDeleteSelected = fAddAction("AclDeleteSelected", QStringLiteral("حذف انتخاب شده ها"),
                                   [this] { AclDeleteSelectedExecute(); });
    MyDBGrid_List = fListGrid(ADO_List, kind.columns, this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    MyDBGrid_List->SetOptions(MyDBGrid_List->Options() | dgMultiSelect);

    vTitleBar = new QToolBar(this);
    vTitleBar->addActions({AclExportTo, AclDeleteSelected});
    if (kind.excelImport) {
        AclImportFromExcel = fAddAction("AclImportFromExcel", QStringLiteral("ورودي از اکسل"),
                                        [this] { AclImportFromExcelExecute(); });
        vTitleBar->addAction(AclImportFromExcel);
    }
    if (!kind.exchangeKind.isEmpty()) {
        // The chart's levels and the detail kinds travel between head office and branches as the ledger's
        // (the warehouses' for warehouses) do.
        for (const bool send : {true, false}) {
            QAction *action = fAddAction(
                send ? "AclExportData" : "AclImportData",
                send ? QStringLiteral("ارسال اطلاعات") : QStringLiteral("دريافت اطلاعات"), [this, send] {
                    pOpenExchangeForm(this, vKind.exchangeModule, vKind.exchangeKind, send);
                    pReadList();
                });
            action->setVisible(send ? fTransferMaster() : fTransferBranch());
            vTitleBar->addAction(action);
            (send ? AclExportData : AclImportData) = action;
        }
    }
    if (AclSelectParent) vTitleBar->addAction(AclSelectParent);
    if (!kind.parentTitleCaption.isEmpty()) {
        vTitleBar->addWidget(new QLabel(kind.parentTitleCaption, this));
        Label_ParentTitle = new QLabel(this);
        Label_ParentTitle->setObjectName(QStringLiteral("Label_ParentTitle"));
        vTitleBar->addWidget(Label_ParentTitle);
    }
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast, AclExit});
    if (!kind.helpModule.isEmpty()) {
        AclHelp = fAddAction(
            "AclHelp", QStringLiteral("راهنما"), [this] { pShowHelp(vKind.helpTopic, vKind.helpModule); },
            QKeySequence(Qt::Key_F1));
        toolBar->addAction(AclHelp);
    }
    toolBar->addActions(fListPrintActions(
        this, [this](ListPrint kind) { return fPrintChoice(kind); }, AclPrinting));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(vTitleBar);
    vFieldsRow = new QHBoxLayout;
    vFieldsRow->addLayout(vFieldsLayout, 1);
    layout->addLayout(vFieldsRow);
    layout->addWidget(MyDBGrid_List, 1);
    layout->addWidget(toolBar);

    pSetRight(Verb::New, kind.rightNew, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, kind.rightEdit, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, kind.rightDelete, QStringLiteral("حذف"));
    addEditControls({MyEdit_Code, MyEdit_Name, MyEdit_Latin});
    if (CheckBox_Active) addEditControls({CheckBox_Active});
    addBrowseControls({MyDBGrid_List});
    for (QAction *browse : {AclExportTo, AclDeleteSelected, AclImportFromExcel, AclExportData, AclImportData})
        if (browse) connect(AclNew, &QAction::enabledChanged, browse, &QAction::setEnabled);
    if (AclSelectParent) connect(AclOk, &QAction::enabledChanged, AclSelectParent, &QAction::setEnabled);
    setDataSet(ADO_List);
    resize(760, 560);
    setWindowState(Qt::WindowMaximized);
}

TForm_Bud_Coding::~TForm_Bud_Coding()
{
    setDataSet(nullptr);
}

QFormLayout *TForm_Bud_Coding::fFieldsColumn()
{
    auto *column = new QFormLayout;
    vFieldsRow->addLayout(column, 1);
    return column;
}

TMyEdit *TForm_Bud_Coding::fOwnEdit(QFormLayout *layout, const char *name, const QString &caption,
                                    const QString &column, int length, bool digits)
{
    auto *edit = new TMyEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(length);
    if (digits) edit->SetEditMode(edDigit);
    layout->addRow(caption, edit);
    pBindOwn(edit, column);
    return edit;
}

QString TForm_Bud_Coding::fFormalName() const
{
    return MyEdit_Name->text();
}

void TForm_Bud_Coding::pBindOwn(QWidget *control, const QString &column, int offset, int reset)
{
    // A check box's offset is its state in a new row: the active switch starts on, the others off.
    if (auto *box = qobject_cast<QCheckBox *>(control))
        vFields.bindSwitch(box, column, offset != 0 || column == QLatin1String("Active"));
    else if (auto *list = qobject_cast<QComboBox *>(control))
        vFields.bindList(list, column, offset, reset);
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        vFields.bindText(edit, column);
    vOwnColumns << column;
    if (control != CheckBox_Active) addEditControls({control});
    // The list's row was shown before a kind's own controls were bound: a control bound later shows that
    // row's value at once, so an edit does not take its empty box for a change.
    if (!fEditing() && !ADO_List->isEmpty()) vFields.pSet(column, ADO_List->value(column));
}

void TForm_Bud_Coding::pOpenList()
{
    pOpenBudCodingList(*ADO_List, vKind, vOpenedForRecNo);
}

void TForm_Bud_Coding::pManagerForm(const QString &code, const QString &name, int parentRecNo)
{
    vOpenedFor = code;
    vOpenedForRecNo = code.isEmpty() ? 0 : parentRecNo;
    // "... مرتبط با گروه 1 دارایی", "... مرتبط با کل 101 نقد"
    const QString parentWord = vKind.parentTable == QLatin1String("Tbl_Bud_DefineGroup") ? QStringLiteral("گروه")
                                                                                        : QStringLiteral("کل");
    setWindowTitle(code.isEmpty()
                       ? vKind.caption
                       : QStringLiteral("%1 مرتبط با %2 %3 %4").arg(vKind.caption, parentWord, code, name));
    pOpenList();
    AclSearchExecute();
}

void TForm_Bud_Coding::pBrowseAction(QAction *action)
{
    connect(AclNew, &QAction::enabledChanged, action, &QAction::setEnabled);
    vTitleBar->addAction(action);
}

bool TForm_Bud_Coding::fNotPrimary() const
{
    return vKind.primaryOnly && !Session.CompanyIsPrimary;
}

void TForm_Bud_Coding::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (CheckBox_Active) CheckBox_Active->setVisible(!fAccessDenied(QString(), vKind.rightActive));
    AclNew->setVisible(!fNotPrimary());
    AclDelete->setVisible(!fNotPrimary());
    AclDeleteSelected->setVisible(!fNotPrimary());
    fSetFocus(MyDBGrid_List);
}

bool TForm_Bud_Coding::event(QEvent *e)
{
    // The first activation of a window whose table has no row of the company offers the copy from
    // accounting (when there is something to copy), once while the window lives; after the window has
    // come up, not inside its activation.
    if (e->type() == QEvent::WindowActivate && !vOffered && !vKind.kindWord.isEmpty()) {
        vOffered = true;
        QTimer::singleShot(0, this, [this] { pOfferImport(); });
    }
    return TFormBase::event(e);
}

void TForm_Bud_Coding::pOfferImport()
{
    if (vKind.kindWord.isEmpty()) return;
    try {
        if (fBudHasRows(vKind.table) || !fBudHasRows(vKind.accTable)) return;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    if (!fImportFromAcc(vKind.kindWord)) return;
    pReOpenDataSet(*ADO_List, QStringLiteral("RecNo"));
    AclSearchExecute();
}

void TForm_Bud_Coding::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    vRecNo = ADO_List->value(QStringLiteral("RecNo")).toInt();
    if (vKind.parentTable.isEmpty()) return;
    vRefParent = ADO_List->value(vKind.parentRef).toInt();
    pFindParent();
}

void TForm_Bud_Coding::AclClearExecute()
{
    TFormBase::AclClearExecute();
    vRecNo = 0;
    vRefParent = vOpenedForRecNo;
    if (Label_ParentCode) {
        Label_ParentCode->clear();
        Label_ParentName->clear();
        if (Label_ParentTitle) Label_ParentTitle->clear();
    }
}

void TForm_Bud_Coding::pFindParent()
{
    const QString code = MyEdit_Code->text().trimmed();
    Label_ParentCode->clear();
    Label_ParentName->clear();
    if (Label_ParentTitle) Label_ParentTitle->clear();
    vRefParent = 0;
    if (code.isEmpty()) return;
    const BudCodingParent parent = fBudCodingParent(vKind, code);
    if (parent.recNo == 0) return;
    vRefParent = parent.recNo;
    Label_ParentCode->setText(parent.code);
    Label_ParentName->setText(parent.name);
    if (Label_ParentTitle) Label_ParentTitle->setText(parent.name);
}

void TForm_Bud_Coding::AclSelectParentExecute()
{
    if (!fEditing() || vLockBox) return;
    TForm_MultiList list(this);
    list.FormInit(vKind.parentTable, vKind.parentPickTitle, vKind.parentName, QStringLiteral("عنوان"),
                  vKind.parentCode, QStringLiteral("کد"), QString(), false);
    if (fShowFormModal(list) != QDialog::Accepted) return;
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    const QString code = list.ADO_MultiList->asString(vKind.parentCode);
    MyEdit_Code->setText(code);
    MyEdit_Code->setCursorPosition(int(code.size()));
    pFindParent();
}

QString TForm_Bud_Coding::fProposedCode()
{
    if (!vKind.parentTable.isEmpty()) {
        if (!vOpenedFor.isEmpty()) return vOpenedFor;
        return ADO_List->isEmpty() ? QString()
                                   : ADO_List->asString(vKind.codeField).left(vKind.parentLength());
    }
    // The largest code plus one, a code of zeros in an empty table.
    return fBudNextCode(vKind);
}

void TForm_Bud_Coding::AclNewExecute()
{
    if (fNotPrimary()) return;
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    vLockBox = false;
    const QString code = fProposedCode();
    MyEdit_Code->setText(code);
    MyEdit_Code->setCursorPosition(int(code.size()));
    if (!vKind.parentTable.isEmpty()) pFindParent();
    fSetFocus(MyEdit_Code);
    // A whole proposed code is selected, so that a code typed over it replaces it: typed after it, the
    // field's length would drop the typed digits without a word. A parent's code stays a prefix to type on.
    if (vKind.parentTable.isEmpty()) MyEdit_Code->selectAll();
}

QStringList TForm_Bud_Coding::fUses() const
{
    return fBudCodingUses(vKind, vRecNo);
}

void TForm_Bud_Coding::AclEditExecute()
{
    if (ADO_List->isEmpty()) return;
    bool used = false;
    try {
        used = !fUses().isEmpty();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    vLockBox = used;
    // A used account keeps its code, title and parent; the server refuses their change as well.
    MyEdit_Code->setReadOnly(vLockBox);
    MyEdit_Name->setReadOnly(vLockBox);
    if (AclSelectParent) AclSelectParent->setEnabled(!vLockBox);
}

bool TForm_Bud_Coding::fInUse()
{
    const QStringList uses = fUses();
    if (uses.isEmpty()) return false;
    if (vKind.formalKind == 0 && vKind.table != QLatin1String("Tbl_Bud_DefineMoein")) {
        for (const QString &use : uses)
            pMsgUsedIn(use);
        return true;
    }
    return fShowAccountUse(vKind.useWord, MyEdit_Name->text(), uses);
}

void TForm_Bud_Coding::AclDeleteExecute()
{
    if (ADO_List->isEmpty() || fNotPrimary()) return;
    TFormBase::AclDeleteExecute();
}

bool TForm_Bud_Coding::fErrorInsert()
{
    MyEdit_Name->setText(MyEdit_Name->text().trimmed());
    MyEdit_Code->setText(MyEdit_Code->text().trimmed());
    const QString code = MyEdit_Code->text();
    auto refuse = [](QWidget *control) {
        fSetFocus(control);
        return true;
    };
    const bool group = vKind.parentTable == QLatin1String("Tbl_Bud_DefineGroup");
    if (!vKind.parentTable.isEmpty() && vRefParent == 0) {
        if (group)
            pMsgError(QStringLiteral("لطفا گروه حساب را انتخاب کنید"));
        else
            pMsgEnter(QStringLiteral("کد کل"));
        return refuse(MyEdit_Code);
    }
    if (code.isEmpty()) {
        pMsgEnter(vKind.codeWord);
        return refuse(MyEdit_Code);
    }
    if (!vOpenedFor.isEmpty() && code.left(vKind.parentLength()) != vOpenedFor) {
        pMsgError(QStringLiteral("%1 باید \"%2\" باشد.")
                      .arg(group ? QStringLiteral("کد گروه") : QStringLiteral("کد کل"), vOpenedFor));
        return refuse(MyEdit_Code);
    }
    const int length = vKind.codeLength();
    if (length > 0 && code.size() != length) {
        pMsgDigitFormat(vKind.codeWord + u' ' + QString::number(length));
        return refuse(MyEdit_Code);
    }
    if (!vKind.nameWord.isEmpty() && MyEdit_Name->text().isEmpty()) {
        pMsgEnter(vKind.nameWord);
        return refuse(MyEdit_Name);
    }
    const int self = vNew ? 0 : vRecNo;
    if (fBudValueTaken(vKind.table, vKind.codeField, code, self)) {
        pMsgDuplicate(vKind.codeWord);
        return refuse(MyEdit_Code);
    }
    const QString name = fFormalName();
    bool taken = false;
    if (vKind.names == BudCodingKind::Names::InLevel)
        taken = fBudValueTaken(vKind.table, vKind.nameField, name, self);
    else if (vKind.names == BudCodingKind::Names::AcrossKinds && !name.isEmpty())
        taken = fBudFormalNameTaken(name, self);
    if (taken) {
        pMsgDuplicate(vKind.nameDuplicateWord);
        return refuse(group || vKind.formalKind == 0 ? MyEdit_Code : MyEdit_Name);
    }
    return fErrorOwn();
}

void TForm_Bud_Coding::pSave()
{
    QStringList columns;
    QVariantList values;
    for (const QString &column : std::as_const(vOwnColumns)) {
        columns << column;
        values << vFields.fValue(column);
    }
    if (!vKind.parentTable.isEmpty()) {
        columns << vKind.parentRef;
        values << vRefParent;
    }
    pExtraValues(columns, values);
    pBeforeWrite();
    if (vNew) vRecNo = fBudNewCodingKey(vKind);
    pBudWriteRow(vKind.table, vRecNo, vNew, columns, values);
    pAfterWrite();
}

void TForm_Bud_Coding::pDelete()
{
    pBudDeleteCodingRow(vKind, vRecNo);
}

QVariantList TForm_Bud_Coding::fSavedKey() const
{
    return {vRecNo};
}

// The operation log keeps each save and delete with the row's code and title.
void TForm_Bud_Coding::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), vRecNo, MyEdit_Code->text(), MyEdit_Name->text(), {});
}

ListPrintChoice TForm_Bud_Coding::fPrintChoice(ListPrint kind)
{
    return {kind, vKind.latinTemplate ? fLatinTemplate(vKind.templateName) : vKind.templateName, ADO_List};
}

void TForm_Bud_Coding::pReadList()
{
    pReOpenDataSet(*ADO_List, QStringLiteral("RecNo"));
}

void TForm_Bud_Coding::AclImportFromExcelExecute(const QString &path)
{
    if (fEditing() || fNotPrimary() || fVerbDenied(Verb::New)) return;
    if (!vKind.importGuide.isEmpty()) pMsgInfo(vKind.importGuide);
    XlsxWorkbook book;
    if (!fReadChosenWorkbook(this, windowTitle(), path, book)) return;
    QStringList lines;
    bool imported = false;
    try {
        imported = fImportSheet(book.sheets.first(), lines);
    } catch (const SqlError &e) {
        pMsgSqlError(e.text);
    }
    pReadList();
    if (!imported) return;
    pShowImportResult(ChartImportResult{true, 0, lines});
}

bool TForm_Bud_Coding::fImportSheet(const XlsxSheet &sheet, QStringList &lines)
{
    const int captionRow = 2;
    const auto &captions = vKind.importColumns.isEmpty() ? vKind.columns : vKind.importColumns;
    if (vKind.importCaptions)
        for (int column = 0;
             column < sheet.columnCount() && !fCellText(sheet, captionRow, column).isEmpty() &&
             (!vKind.importFurtherColumn || column < captions.size());
             ++column)
            if (column >= captions.size() || fCellText(sheet, captionRow, column).remove(u'*') !=
                                                 QString(captions[column].second).remove(u'*')) {
                pMsgError(QStringLiteral("ساختار فایل انتخاب شده با اطلاعات این بخش سازگاری ندارد"));
                return false;
            }
    int last = captionRow;
    while (last + 1 < sheet.rowCount() && fImportTakes(sheet, last + 1))
        ++last;
    if (last == captionRow) {
        pMsgInfo(QStringLiteral("هیچ سطر معتبری وجود ندارد") + u'\n' + vKind.importHint);
        return false;
    }
    auto line = [](int row, const QString &why) -> QString {
        return QStringLiteral("در سطر ") + QString::number(row + 1) + why;
    };
    pBudImportRows(
        captionRow + 1, last, [&](int row) { return fImportRow(sheet, row); },
        [&](int row, const QString &why) { lines << line(row, why); },
        [&](int row, const QString &text) {
            lines << line(row, u' ' + text);
            const QString question =
                QStringLiteral(
                    "مشکل زیر در جریان اجرای عملیات بوجود آمده است. برای ادامه \"بله\" و برای خاتمه "
                    " \"خیر\" را انتخاب کنید : \"\r\n") +
                text + u'"';
            return fMsgYesNo(question) == mrYes;
        });
    return true;
}

bool TForm_Bud_Coding::fImportTakes(const XlsxSheet &sheet, int row) const
{
    return !fCellText(sheet, row, 1).isEmpty();
}

QString TForm_Bud_Coding::fImportRow(const XlsxSheet &sheet, int row)
{
    // A detail account: A code (blank: the proposal of New), B title, C Latin title, D status.
    QString code;
    const QString name = fCellText(sheet, row, 1);
    const QString status = fCellText(sheet, row, 3);
    if (QString why = fImportCode(sheet, row, code); !why.isEmpty()) return why;
    if (name.isEmpty()) return QStringLiteral(" عنوان تفضیلی وارد نشده است");
    if (QString why = fImportNameTaken(name); !why.isEmpty()) return why;
    pBudInsertCodingRow(vKind,
                        {vKind.codeField, vKind.nameField, vKind.latinField, QStringLiteral("StateFormal"),
                         QStringLiteral("Active")},
                        {code, name, fCellText(sheet, row, 2), vKind.formalKind,
                         status == QStringLiteral("*") || status == QStringLiteral("فعال") ? 1 : 0});
    return {};
}

QString TForm_Bud_Coding::fImportNameTaken(const QString &name) const
{
    if (!fBudFormalNameTaken(name)) return {};
    return QStringLiteral(" عنوان تفضیلی ") + fBudQuoted(name) + QStringLiteral(" قبلا در سیستم وارد شده");
}

QString TForm_Bud_Coding::fImportCode(const XlsxSheet &sheet, int row, QString &code)
{
    code = fCellText(sheet, row, 0);
    if (code.isEmpty()) code = fProposedCode();
    const int length = vKind.codeLength();
    if (code.size() < length) code = code.rightJustified(length, u'0');
    if (code.size() > length)
        return u' ' + vKind.importLongCode + QStringLiteral("  %1  رقمی باشد").arg(length);
    if (fBudValueTaken(vKind.table, vKind.codeField, code))
        return QStringLiteral(" کد تفضیلی ") + fBudQuoted(code) + QStringLiteral(" قبلا در سیستم وارد شده");
    return {};
}

QString fBudQuoted(const QString &text)
{
    return QStringLiteral("\" ") + text + QStringLiteral(" \"");
}

void TForm_Bud_Coding::AclDeleteSelectedExecute()
{
    const QList<int> rows = MyDBGrid_List->SelectedRows();
    if (rows.isEmpty() || ADO_List->isEmpty() || fEditing() || fNotPrimary() || fVerbDenied(Verb::Delete) ||
        fMsgDelete() != mrYes)
        return;
    const bool all = fDeleteSelectedRows(
        MyDBGrid_List, *ADO_List, [this] { AclFetchExecute(); },
        [this] { return !fInUse() && fInTransaction([this] { pDelete(); }); });
    // The list shows what is left, also after a refusal; the balloon only when every row went.
    pReOpenDataSet(*ADO_List, QStringLiteral("RecNo"));
    AclSearchExecute();
    if (all) pBalloonStatus(8);
}

void TForm_Bud_Coding::AclExportToExecute()
{
    TMyDBGrid *grid = MyDBGrid_List;
    std::unique_ptr<TMyDBGrid> hidden;
    if (!vKind.exportColumns.isEmpty()) {
        hidden.reset(fListGrid(ADO_List, vKind.exportColumns, this));
        hidden->hide();
        grid = hidden.get();
    }
    const QString title = vKind.exportTitle.isEmpty() ? QStringLiteral("لیست ") + windowTitle() : vKind.exportTitle;
    pExportList(this, ADO_List, grid, title, title);
    pAfterExport();
}
