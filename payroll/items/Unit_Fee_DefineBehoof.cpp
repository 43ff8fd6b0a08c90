#include "items/Unit_Fee_DefineBehoof.h"

#include "Unit_DM_SalaryFee.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "items/Unit_Fee_DefineBehoofData.h"
#include "items/Unit_Fee_Items.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QToolBar>

namespace {
const QString BehoofReport = QStringLiteral("Rep_Fee_BehoofMaster");
// The lists' indices are the stored codes (the input type's less one).
constexpr int CodingType = static_cast<int>(FeeBehoof::INTypeIndex::Coding);
constexpr int ScoreType = static_cast<int>(FeeBehoof::INTypeIndex::Score);
constexpr int RialType = static_cast<int>(FeeBehoof::INTypeIndex::Rial);
constexpr int Information = static_cast<int>(FeeBehoof::AgentTypeIndex::Information);
constexpr int DecreeItem = static_cast<int>(FeeBehoof::BehoofTypeIndex::Decree),
              MonthlyItem = static_cast<int>(FeeBehoof::BehoofTypeIndex::MonthlyInput),
              FileItem = static_cast<int>(FeeBehoof::BehoofTypeIndex::PersonnelFile);
} // namespace

TForm_Fee_DefineBehoof::TForm_Fee_DefineBehoof(QWidget *parent, int fType)
    : TFormBase(parent), IsDocBehoof(fType == 1)
{
    setObjectName(QStringLiteral("Form_Fee_DefineBehoof"));
    setWindowTitle(IsDocBehoof ? QStringLiteral("عوامل پرونده ای") : QStringLiteral("عوامل حقوقی"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("BehoofCode")};
    pSetRight(Verb::New, RightBehoofNew);
    pSetRight(Verb::Edit, RightBehoofEdit);
    pSetRight(Verb::Delete, RightBehoofDelete);

    // The data module's item list, of this mode's items (it stays so after the window), and the lookups.
    TDM_SalaryFee &dm = DM_SalaryFee();
    ADO_DefineBehoof = &dm.ADO_DefineBehoof;
    dm.CADO_DefineBehoof(IsDocBehoof ? TDM_SalaryFee::BehoofKinds::FileItems
                                     : TDM_SalaryFee::BehoofKinds::SalaryItems);
    dm.CADO_CodingTypesANDTables();
    dm.CADO_Forms();

    ComboBox_AgentType = fCombo(this, "ComboBox_AgentType", fAgentCaptions());
    MyEdit_BehoofCode = new TMyEdit(this);
    MyEdit_BehoofCode->setObjectName(QStringLiteral("MyEdit_BehoofCode"));
    MyEdit_BehoofCode->SetEditMode(edDigit);
    MyEdit_BehoofCode->setMaxLength(3);
    MyEdit_BehoofCode->setMaximumWidth(80);
    MyEdit_FarsiBehoof = new TMyEdit(this);
    MyEdit_FarsiBehoof->setObjectName(QStringLiteral("MyEdit_FarsiBehoof"));
    MyEdit_FarsiBehoof->setMaxLength(50);
    ComboBox_BehoofType =
        fCombo(this, "ComboBox_BehoofType",
               {QStringLiteral("آيتم حکم"), QStringLiteral("محاسباتي"), QStringLiteral("آيتم فرم ورودي")});
    if (IsDocBehoof) ComboBox_BehoofType->addItem(QStringLiteral("آيتم پرونده"));
    ComboBox_InType = fCombo(this, "ComboBox_InType");
    MyEdit_EnglishBehoof = new TMyEdit(this);
    MyEdit_EnglishBehoof->setObjectName(QStringLiteral("MyEdit_EnglishBehoof"));
    MyEdit_EnglishBehoof->setMaxLength(50);
    MyEdit_EnglishBehoof->setLayoutDirection(Qt::LeftToRight);
    ComboBox_ListType =
        fCombo(this, "ComboBox_ListType", {QStringLiteral("بدون ليست"), QStringLiteral("تاريخي")});
    // What a system code means, while one is typed.
    Label_SystemCode = new QLabel(this);
    Label_SystemCode->setObjectName(QStringLiteral("Label_SystemCode"));
    Label_SystemCode->setWordWrap(true);
    connect(MyEdit_BehoofCode, &QLineEdit::textChanged, this, [this](const QString &code) {
        Label_SystemCode->setText(IsDocBehoof ? QString() : fSystemItemMeaning(code.toInt()));
    });
    // New keeps the group of the item the list stands on: said beside the group, until it is chosen.
    Label_GroupNote = new QLabel(this);
    Label_GroupNote->setObjectName(QStringLiteral("Label_GroupNote"));
    Label_GroupNote->setWordWrap(true);
    Label_GroupNote->hide();
    Label_Table = new QLabel(this);
    Label_Table->setObjectName(QStringLiteral("Label_Table"));
    DBLookupCombo_Table = fCombo(this, "DBLookupCombo_Table");
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { PrintManager(1); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { PrintManager(2); });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { PrintManager(3); });

    MyDBGrid_BehoofList = fListGrid(ADO_DefineBehoof,
                                    {{QStringLiteral("BehoofCode"), QStringLiteral("کد عامل")},
                                     {QStringLiteral("FarsiBehoof"), QStringLiteral("عنوان عامل")},
                                     {QStringLiteral("LatinBehoof"), QStringLiteral("عنوان لاتين")},
                                     {QStringLiteral("AgentType"), QStringLiteral("گروه عامل")},
                                     {QStringLiteral("BehoofType"), QStringLiteral("نوع عامل")},
                                     {QStringLiteral("INType"), QStringLiteral("نوع ورودي")}},
                                    this);
    MyDBGrid_BehoofList->setObjectName(QStringLiteral("MyDBGrid_BehoofList"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast,
                         AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo, AclExit});
    auto *fields = new QGridLayout;
    auto *agentLabel = new QLabel(QStringLiteral("گروه عامل :"), this);
    auto *kindLabel = new QLabel(QStringLiteral("نوع عامل :"), this);
    fields->addWidget(new QLabel(QStringLiteral("کد عامل :"), this), 0, 0);
    fields->addWidget(MyEdit_BehoofCode, 0, 1);
    fields->addWidget(agentLabel, 0, 2);
    fields->addWidget(ComboBox_AgentType, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("عنوان فارسی :"), this), 1, 0);
    fields->addWidget(MyEdit_FarsiBehoof, 1, 1);
    fields->addWidget(kindLabel, 1, 2);
    fields->addWidget(ComboBox_BehoofType, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("عنوان لاتین :"), this), 2, 0);
    fields->addWidget(MyEdit_EnglishBehoof, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("نوع ورودی :"), this), 2, 2);
    fields->addWidget(ComboBox_InType, 2, 3);
    fields->addWidget(new QLabel(QStringLiteral("نوع ليست عامل :"), this), 3, 0);
    fields->addWidget(ComboBox_ListType, 3, 1);
    fields->addWidget(Label_Table, 3, 2);
    fields->addWidget(DBLookupCombo_Table, 3, 3);
    // Benefits, deductions and computed items are always in rials: an officer after an hours or days item
    // is told where such an item is defined.
    Label_InTypeHint = new QLabel(
        QStringLiteral("عوامل مزايا، كسورات و محاسباتي ريالي هستند؛ عامل ساعتی، روزی یا تعدادی را در گروه "
                       "«اطلاعاتي» (آيتم حكم، ورودي ماهانه یا پرونده) تعریف کنید."),
        this);
    Label_InTypeHint->setObjectName(QStringLiteral("Label_InTypeHint"));
    Label_InTypeHint->setWordWrap(true);
    Label_InTypeHint->setStyleSheet(QStringLiteral("color: blue;"));
    Label_InTypeHint->setVisible(false);
    fields->addWidget(Label_InTypeHint, 4, 0, 1, 4);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(Label_GroupNote);
    layout->addWidget(Label_SystemCode);
    layout->addWidget(MyDBGrid_BehoofList);
    // Personnel-file items are information items of their own kind.
    for (QWidget *w : QList<QWidget *>{agentLabel, ComboBox_AgentType, kindLabel, ComboBox_BehoofType})
        w->setVisible(!IsDocBehoof);

    vFields.bindNumber(MyEdit_BehoofCode, QStringLiteral("BehoofCode"));
    vFields.bindList(ComboBox_AgentType, QStringLiteral("AgentTypeIndex"), 0, -1);
    vFields.bindText(MyEdit_FarsiBehoof, QStringLiteral("FarsiBehoof"));
    vFields.bindList(ComboBox_BehoofType, QStringLiteral("BehoofTypeIndex"), 0, -1);
    vFields.bindText(MyEdit_EnglishBehoof, QStringLiteral("EnglishBehoof"));
    vFields.bindList(ComboBox_ListType, QStringLiteral("ListType"), 0, 0);
    addEditControls(vFields.fControls() + QList<QWidget *>{ComboBox_InType, DBLookupCombo_Table});
    addBrowseControls({MyDBGrid_BehoofList});
    connect(ComboBox_AgentType, &QComboBox::currentIndexChanged, this, [this] { pFillInTypes(); });
    connect(ComboBox_AgentType, &QComboBox::activated, Label_GroupNote, &QWidget::hide);
    connect(ComboBox_BehoofType, &QComboBox::currentIndexChanged, this, [this] { pFillInTypes(); });
    connect(ComboBox_InType, &QComboBox::currentIndexChanged, this, [this] { pShowLookup(); });
    for (QAction *action : {AclPrintPreview, AclPrintSetup, AclExportTo})
        connect(AclPrinting, &QAction::enabledChanged, action, &QAction::setEnabled);
    setDataSet(ADO_DefineBehoof);
    pFollowList(this, ADO_DefineBehoof);
    pFillInTypes();
    resize(820, 600);
}

TForm_Fee_DefineBehoof::~TForm_Fee_DefineBehoof()
{
    setDataSet(nullptr);
}

void TForm_Fee_DefineBehoof::ShowForm(int fType)
{
    TForm_Fee_DefineBehoof form(QApplication::activeWindow(), fType);
    fShowFormModal(form);
}

void TForm_Fee_DefineBehoof::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    fSetFocus(MyDBGrid_BehoofList);
}

void TForm_Fee_DefineBehoof::pFillInTypes()
{
    const int group = IsDocBehoof ? Information : ComboBox_AgentType->currentIndex();
    const int kind = IsDocBehoof ? FileItem : ComboBox_BehoofType->currentIndex();
    const int previous = ComboBox_InType->currentIndex();
    const QSignalBlocker block(ComboBox_InType);
    ComboBox_InType->clear();
    ComboBox_InType->addItems({QStringLiteral("درصد"), QStringLiteral("تعداد"), QStringLiteral("ساعت"),
                               QStringLiteral("دقیقه : ساعت"), QStringLiteral("دقیقه : ساعت : روز"),
                               kind == DecreeItem && group != Information ? QStringLiteral("ریالی - امتیازی")
                                                                          : QStringLiteral("ریالی"),
                               QStringLiteral("کدینگی"), QStringLiteral("متنی"), QStringLiteral("تاریخی"),
                               QStringLiteral("گزینه ای"), QStringLiteral("امتیازی"),
                               QStringLiteral("درختی")});
    if (kind == FileItem) ComboBox_InType->addItem(QStringLiteral("گرافیکی"));
    const bool free = group == Information && (kind == DecreeItem || kind == MonthlyItem || kind == FileItem);
    ComboBox_InType->setCurrentIndex(free ? previous : RialType - 1);
    ComboBox_InType->setProperty("vFree", free);
    Label_InTypeHint->setVisible(!free);
    ComboBox_InType->setToolTip(free ? QString() : Label_InTypeHint->text());
    if (fEditing()) ComboBox_InType->setEnabled(free && !MyEdit_FarsiBehoof->isReadOnly());
    pShowLookup();
}

void TForm_Fee_DefineBehoof::pShowLookup()
{
    const int type = ComboBox_InType->currentIndex() + 1;
    const QVariant key = DBLookupCombo_Table->currentData();
    DBLookupCombo_Table->clear();
    TDM_SalaryFee &dm = DM_SalaryFee();
    if (type == CodingType) {
        Label_Table->setText(QStringLiteral("کدینگ:"));
        pFillCombo(DBLookupCombo_Table, dm.ADO_CodingTypesANDTables, QStringLiteral("RecNo"),
                   QStringLiteral("TableNameFA"));
    } else if (type == ScoreType) {
        Label_Table->setText(QStringLiteral("جدول امتیاز:"));
        pFillCombo(DBLookupCombo_Table, dm.ADO_Forms, QStringLiteral("ID"), QStringLiteral("TblName"));
    }
    const bool shown = type == CodingType || type == ScoreType;
    Label_Table->setVisible(shown);
    DBLookupCombo_Table->setVisible(shown);
    DBLookupCombo_Table->setCurrentIndex(DBLookupCombo_Table->findData(key));
}

void TForm_Fee_DefineBehoof::AclFetchExecute()
{
    vBehoofCode = ADO_DefineBehoof->value(QStringLiteral("BehoofCode")).toInt();
    Label_GroupNote->hide();
    TFormBase::AclFetchExecute();
    pFillInTypes();
    ComboBox_InType->setCurrentIndex(ADO_DefineBehoof->value(QStringLiteral("INTypeIndex")).toInt() - 1);
    pShowLookup();
    DBLookupCombo_Table->setCurrentIndex(
        DBLookupCombo_Table->findData(ADO_DefineBehoof->value(QStringLiteral("LinkedCodingTable"))));
}

// One more than the company's highest code below the system codes (100 and up), which a company is
// given with their meanings: its own items are offered codes that mean nothing to the calculation. Past 99
// one more than the highest code.
QString TForm_Fee_DefineBehoof::fNextOwnCode() const
{
    return fFeeNextOwnBehoofCode();
}

void TForm_Fee_DefineBehoof::AclClearExecute()
{
    vBehoofCode = 0;
    // The group of the list's current item; none when the list is empty.
    const int group = ADO_DefineBehoof->isEmpty() ? -1 : ComboBox_AgentType->currentIndex();
    TFormBase::AclClearExecute();
    ComboBox_AgentType->setCurrentIndex(group);
    MyEdit_BehoofCode->Propose(fNextOwnCode());
    ComboBox_InType->setCurrentIndex(-1);
    pFillInTypes();
}

void TForm_Fee_DefineBehoof::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    if (IsDocBehoof) {
        ComboBox_AgentType->setCurrentIndex(Information);
        ComboBox_BehoofType->setCurrentIndex(FileItem);
    } else if (ComboBox_AgentType->currentIndex() >= 0) {
        Label_GroupNote->setText(
            QStringLiteral("گروه عامل «%1» از عامل انتخابی ليست گرفته شد؛ در صورت نياز آن را تغيير دهيد.")
                .arg(ComboBox_AgentType->currentText()));
        Label_GroupNote->show();
    }
    MyEdit_BehoofCode->Propose(fNextOwnCode());
    pFillInTypes();
    fSetFocus(ComboBox_AgentType->isVisible() ? static_cast<QWidget *>(ComboBox_AgentType)
                                              : MyEdit_FarsiBehoof);
}

void TForm_Fee_DefineBehoof::AclEditExecute()
{
    if (ADO_DefineBehoof->isEmpty()) return;
    // An item in use keeps all but its English title and list type.
    const bool locked = ParamIsUsed() || F_IsUse(false);
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    vSavedCode = vBehoofCode;
    pFillInTypes();
    if (!locked) return;
    for (QWidget *w :
         QList<QWidget *>{ComboBox_AgentType, ComboBox_BehoofType, ComboBox_InType, DBLookupCombo_Table})
        w->setEnabled(false);
    MyEdit_BehoofCode->setReadOnly(true);
    MyEdit_FarsiBehoof->setReadOnly(true);
    fSetFocus(MyEdit_EnglishBehoof);
}

bool TForm_Fee_DefineBehoof::fRepeatName(const QString &column, const QString &value) const
{
    return fFeeBehoofTitleTaken(column == QLatin1String("EnglishBehoof"), value,
                                MyEdit_BehoofCode->text().toInt());
}

bool TForm_Fee_DefineBehoof::fErrorInsert()
{
    vReleaseTimeCard = false;
    const auto refuse = [](const QString &word, QWidget *focus, bool duplicate = false) {
        duplicate ? pMsgDuplicate(word) : pMsgEnter(word);
        fSetFocus(focus);
        return true;
    };
    if (IsDocBehoof) {
        ComboBox_AgentType->setCurrentIndex(Information);
        ComboBox_BehoofType->setCurrentIndex(FileItem);
    }
    const int code = MyEdit_BehoofCode->text().toInt();
    if (MyEdit_BehoofCode->text().isEmpty() || code < 1 || code > 255)
        return refuse(QStringLiteral("کد عامل"), MyEdit_BehoofCode);
    if (fFeeBehoofCodeTaken(code, vNew ? 0 : vSavedCode))
        return refuse(QStringLiteral("کد عامل"), MyEdit_BehoofCode, true);
    if (ComboBox_AgentType->currentIndex() < 0)
        return refuse(QStringLiteral("گروه عامل"), ComboBox_AgentType);
    if (MyEdit_FarsiBehoof->text().trimmed().isEmpty())
        return refuse(QStringLiteral("عنوان فارسی"), MyEdit_FarsiBehoof);
    if (fRepeatName(QStringLiteral("FarsiBehoof"), MyEdit_FarsiBehoof->text()))
        return refuse(QStringLiteral("عنوان فارسی"), MyEdit_FarsiBehoof, true);
    if (fRepeatName(QStringLiteral("EnglishBehoof"), MyEdit_EnglishBehoof->text()))
        return refuse(QStringLiteral("عنوان لاتین"), MyEdit_EnglishBehoof, true);
    if (ComboBox_BehoofType->currentIndex() < 0)
        return refuse(QStringLiteral("نوع عامل "), ComboBox_BehoofType);
    if (ComboBox_InType->currentIndex() < 0) return refuse(QStringLiteral("نوع ورودی "), ComboBox_InType);
    if (DBLookupCombo_Table->isVisible() && DBLookupCombo_Table->currentIndex() < 0)
        return refuse(Label_Table->text(), DBLookupCombo_Table);
    if (vNew && !IsDocBehoof && code >= 100 &&
        fMsgYesNo(QStringLiteral("کد انتخابی از مجموعه کدهای سیتمی می باشد.\nآیا عملیات انجام شود؟")) !=
            mrYes)
        return true;
    // A monthly item becoming another kind leaves the time-card templates, if the user agrees.
    if (!vNew && ADO_DefineBehoof->value(QStringLiteral("BehoofTypeIndex")).toInt() == MonthlyItem &&
        ComboBox_BehoofType->currentIndex() != MonthlyItem &&
        !fTimeCardItemQuestion(vSavedCode, &vReleaseTimeCard))
        return true;
    return false;
}

bool TForm_Fee_DefineBehoof::fDeleteConfirmed()
{
    vReleaseTimeCard = false;
    if (!TFormBase::fDeleteConfirmed()) return false;
    return ADO_DefineBehoof->value(QStringLiteral("BehoofTypeIndex")).toInt() != MonthlyItem ||
           fTimeCardItemQuestion(vBehoofCode, &vReleaseTimeCard);
}

bool TForm_Fee_DefineBehoof::F_IsUse(bool vMsg)
{
    const QString use = fBehoofUse(vBehoofCode);
    if (!use.isEmpty() && vMsg) pMsgError(use);
    return !use.isEmpty();
}

bool TForm_Fee_DefineBehoof::ParamIsUsed()
{
    const FeeFormulaUse use = fFeeFormulaUsingBehoof(vBehoofCode);
    if (!use.found) return false;
    pMsgInfo(QStringLiteral("این عامل در فرمول ") + use.itemName + QStringLiteral(" استفاده شده است : ") +
             QStringLiteral("\" ") + use.formula + QStringLiteral(" \""));
    return true;
}

bool TForm_Fee_DefineBehoof::fInUse()
{
    return F_IsUse(true);
}

void TForm_Fee_DefineBehoof::pSave()
{
    const int code = MyEdit_BehoofCode->text().toInt();
    // A new item takes the list's coding only when the list is shown; a changed one keeps its stored one
    // then.
    QVariant linked = DBLookupCombo_Table->isVisible() ? DBLookupCombo_Table->currentData() : QVariant();
    if (!vNew && !DBLookupCombo_Table->isVisible())
        linked = ADO_DefineBehoof->value(QStringLiteral("LinkedCodingTable"));
    const FeeBehoofMaster item{
        .code = code,
        .group = static_cast<FeeBehoof::AgentTypeIndex>(ComboBox_AgentType->currentIndex()),
        .farsi = MyEdit_FarsiBehoof->text().trimmed(),
        .english = MyEdit_EnglishBehoof->text().trimmed(),
        .kind = static_cast<FeeBehoof::BehoofTypeIndex>(ComboBox_BehoofType->currentIndex()),
        .inType = static_cast<FeeBehoof::INTypeIndex>(ComboBox_InType->currentIndex() + 1),
        .listType = ComboBox_ListType->currentIndex(),
        .linkedCodingTable = linked};
    if (vReleaseTimeCard) pReleaseTimeCardItem(vSavedCode);
    pFeeSaveBehoof(item, vNew, vSavedCode);
    vBehoofCode = code;
}

void TForm_Fee_DefineBehoof::pDelete()
{
    if (vReleaseTimeCard) pReleaseTimeCardItem(vBehoofCode);
    pFeeDeleteBehoof(vBehoofCode);
}

QVariantList TForm_Fee_DefineBehoof::fSavedKey() const
{
    return {vBehoofCode};
}

void TForm_Fee_DefineBehoof::AclPrintingExecute()
{
    PrintManager(0);
}

void TForm_Fee_DefineBehoof::PrintManager(int printType)
{
    if (printType == 3) {
        pExportList(this, ADO_DefineBehoof, MyDBGrid_BehoofList, windowTitle(), windowTitle());
        return;
    }
    // Printing covers the items of both modes.
    DataSet print;
    pOpenFeeBehoofPrint(print);
    pReportQuery(printType + 1, BehoofReport, windowTitle(), print);
}
