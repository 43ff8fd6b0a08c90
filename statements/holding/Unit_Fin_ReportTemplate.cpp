#include "holding/Unit_Fin_ReportTemplate.h"

#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "holding/Unit_Fin_ReportData.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTabBar>
#include <QToolBar>
#include <QTreeView>

namespace {
// The positions of the sign lists: «ندارد», «کاهنده», «افزاينده».
constexpr int SignNone = 0, SignLowering = 1, SignRaising = 2;
const QStringList CashCategories{QStringLiteral("نقد حاصل از فروش کالا به مشتریان"),
                                 QStringLiteral("نقد حاصل از فروش خدمات به مشتریان"),
                                 QStringLiteral("نفد حاصل از فروش دارایی ثابت "),
                                 QStringLiteral("نقد حاصل از فروش موارد سرمایه گذاری "),
                                 QStringLiteral("نقد پرداختی بابت خرید کالا از عرضه کننده"),
                                 QStringLiteral("نقد پرداختی بابت خرید خدمات از عرضه کننده"),
                                 QStringLiteral("نقد پرداختی بابت خرید دارایی ثابت "),
                                 QStringLiteral("نقد پرداختی بابت خرید برای سرمایه گذاری"),
                                 QStringLiteral("نقد پرداختی بابت هزینه های عملیات"),
                                 QStringLiteral("نقد پرداختی بابت حقوق و پاداش به کارکنان"),
                                 QStringLiteral("نقد پرداختی بابت عیدی به کارکنان"),
                                 QStringLiteral("نقد پرداختی بابت سنوات به کارکنان"),
                                 QStringLiteral("نقد پرداختی بابت مرخصی به کارکنان"),
                                 QStringLiteral("نقد پرداختی بابت سود سهام به سهامداران"),
                                 QStringLiteral("نقد پرداختی بابت علی الحساب به سهامداران"),
                                 QStringLiteral("نقد دریافتی علی الحساب از سهامداران ")};

const TreeSource TemplateTree{
    "Fin.Tbl_ReportTemplate", "RecNo", "Title", "RefParent", {}, "", "ListOrder", false};
const TreeSource CashTree{
    "dbo.Tbl_Cash_ReportTemplate", "RecNo", "Title", "RefParent", {}, "", "ListOrder", false};
const TreeSource ItemsTree{"Fin.Tbl_ReportItems",   "RefTemplate", "Title", "RefParent", {},
                           " AND K1.RefReport = ?", "ListOrder",   false};
} // namespace

TForm_Fin_ReportTemplate::TForm_Fin_ReportTemplate(FinTreeKind kind, int report, QWidget *parent)
    : TFormBase(parent), vKind(kind), vLocalReportID(report)
{
    setLayoutDirection(Qt::RightToLeft);
    vTable = kind == FinTreeKind::Cash    ? QStringLiteral("dbo.Tbl_Cash_ReportTemplate")
             : kind == FinTreeKind::Items ? QStringLiteral("Fin.Tbl_ReportItems")
                                          : QStringLiteral("Fin.Tbl_ReportTemplate");
    vKeyField = kind == FinTreeKind::Items ? QStringLiteral("RefTemplate") : QStringLiteral("RecNo");
    vTree = {kind, report};
    setObjectName(kind == FinTreeKind::Cash    ? QStringLiteral("Form_Cash_ReportTemplate")
                  : kind == FinTreeKind::Items ? QStringLiteral("Form_Fin_ReportItems")
                                               : QStringLiteral("Form_Fin_ReportTemplate"));
    setWindowTitle(QStringLiteral(" ساختار صورت مالي "));
    vKeyFields = {QStringLiteral("RecNo")};
    if (kind == FinTreeKind::Items) {
        pSetRight(Verb::Edit, RightItemsEdit);
        pSetRight(Verb::Delete, RightItemsDelete);
    } else {
        pSetRight(Verb::New, RightTemplateNew, QStringLiteral("ايجاد"));
        pSetRight(Verb::Edit, RightTemplateEdit);
        pSetRight(Verb::Delete, RightTemplateDelete);
        vKeySchema = vTable.section(u'.', 0, 0);
        vKeyTable = vTable.section(u'.', 1);
    }
    ToolBar = new QToolBar(this);
    ToolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast});
    Model = new TreeModel(this);
    Tree = new QTreeView(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setModel(Model);
    Tree->header()->hide();
    Tree->setMinimumWidth(320);

    cxPageControl_Types = new QTabBar(this);
    cxPageControl_Types->setObjectName(QStringLiteral("cxPageControl_Types"));
    for (const char *tab : {"ساير", "يادداشت", "عنوان حساب", "سر تيتر", "سر برگ"})
        cxPageControl_Types->addTab(QString::fromUtf8(tab));
    ComboBox_Parent = new QComboBox(this);
    ComboBox_Parent->setObjectName(QStringLiteral("ComboBox_Parent"));
    MyEdit_Title = new TMyEdit(this);
    MyEdit_Title->setObjectName(QStringLiteral("MyEdit_Title"));
    MyEdit_Title->setMaxLength(150);
    CheckBox_TitleVisible = new QCheckBox(QStringLiteral("عنوان :"), this);
    SpinBox_ListOrder = new QSpinBox(this);
    SpinBox_ListOrder->setObjectName(QStringLiteral("SpinBox_ListOrder"));
    SpinBox_ListOrder->setRange(0, 100000);
    CheckBox_HasManualData = new QCheckBox(QStringLiteral("داراي داده دستي"), this);
    CheckBox_RefData = new QCheckBox(
        kind == FinTreeKind::Cash ? QStringLiteral("مبنای گذارش") : QStringLiteral("مرجع داده"), this);
    ComboBox_RefData = new QComboBox(this);
    ComboBox_RefData->setObjectName(QStringLiteral("ComboBox_RefData"));
    CheckBox_SummaryType = new QCheckBox(QStringLiteral("داراي مجموع"), this);
    MyEdit_SummaryTitle = new TMyEdit(this);
    MyEdit_SummaryTitle->setObjectName(QStringLiteral("MyEdit_SummaryTitle"));
    MyEdit_SummaryTitle->setMaxLength(150);
    CheckBox_SummaryTitleVisible = new QCheckBox(QStringLiteral("عنوان مجموع :"), this);
    CheckBox_HasSummaryUnderline = new QCheckBox(QStringLiteral("داراي خط زير"), this);
    ComboBox_isNegative = new QComboBox(this);
    ComboBox_PrevIsNegative = new QComboBox(this);
    for (QComboBox *box : {ComboBox_isNegative, ComboBox_PrevIsNegative})
        box->addItems({QStringLiteral("ندارد"), QStringLiteral("کاهنده"), QStringLiteral("افزاينده")});
    ComboBox_isNegative->setObjectName(QStringLiteral("ComboBox_isNegative"));
    ComboBox_PrevIsNegative->setObjectName(QStringLiteral("ComboBox_PrevIsNegative"));
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);
    // The node's own columns; the kind, parent, signs and reference are worked out from several.
    vFields.bindText(MyEdit_Title, QStringLiteral("Title"));
    vFields.bindSwitch(CheckBox_TitleVisible, QStringLiteral("TitleVisible"), true);
    vFields.bindSwitch(CheckBox_HasManualData, QStringLiteral("HasManualData"), QVariant());
    vFields.bindSwitch(CheckBox_SummaryType, QStringLiteral("SummaryType"), false);
    vFields.bindText(MyEdit_SummaryTitle, QStringLiteral("SummaryTitle"));
    vFields.bindSwitch(CheckBox_SummaryTitleVisible, QStringLiteral("SummaryTitleVisible"), QVariant());
    vFields.bindSwitch(CheckBox_HasSummaryUnderline, QStringLiteral("HasSummaryUnderline"), QVariant());
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("Active"), true);

    auto *fields = new QFormLayout;
    vFieldsForm = fields;
    fields->addRow(cxPageControl_Types);
    fields->addRow(QStringLiteral("شاخه پدر :"), ComboBox_Parent);
    auto *title = new QHBoxLayout;
    title->addWidget(CheckBox_TitleVisible);
    title->addWidget(MyEdit_Title, 1);
    fields->addRow(title);
    fields->addRow(QStringLiteral("ترتيب :"), SpinBox_ListOrder);
    fields->addRow(CheckBox_HasManualData);
    auto *reference = new QHBoxLayout;
    reference->addWidget(CheckBox_RefData);
    reference->addWidget(ComboBox_RefData, 1);
    fields->addRow(reference);
    auto *total = new QGroupBox(this);
    auto *totalLayout = new QFormLayout(total);
    totalLayout->addRow(CheckBox_SummaryType);
    auto *totalTitle = new QHBoxLayout;
    totalTitle->addWidget(CheckBox_SummaryTitleVisible);
    totalTitle->addWidget(MyEdit_SummaryTitle, 1);
    totalLayout->addRow(totalTitle);
    totalLayout->addRow(CheckBox_HasSummaryUnderline);
    fields->addRow(total);
    fields->addRow(QStringLiteral("ماهيت :"), ComboBox_isNegative);
    fields->addRow(QStringLiteral("ماهيت سال قبل :"), ComboBox_PrevIsNegative);
    fields->addRow(CheckBox_Active);

    auto *body = new QHBoxLayout;
    body->addWidget(Tree, 1);
    body->addLayout(fields, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar);
    layout->addLayout(body, 1);

    addEditControls({cxPageControl_Types, ComboBox_Parent, MyEdit_Title, CheckBox_TitleVisible,
                     SpinBox_ListOrder, CheckBox_HasManualData, CheckBox_RefData, ComboBox_RefData,
                     CheckBox_SummaryType, MyEdit_SummaryTitle, CheckBox_SummaryTitleVisible,
                     CheckBox_HasSummaryUnderline, ComboBox_isNegative, ComboBox_PrevIsNegative,
                     CheckBox_Active});
    addBrowseControls({Tree});

    connect(cxPageControl_Types, &QTabBar::currentChanged, this,
            [this](int tab) { pSetKindTab(TemplateNodeKind(tab)); });
    connect(CheckBox_HasManualData, &QCheckBox::toggled, this, [this](bool on) {
        CheckBox_RefData->setVisible(on);
        ComboBox_RefData->setVisible(on);
    });
    connect(CheckBox_RefData, &QCheckBox::toggled, this, [this](bool on) {
        ComboBox_RefData->setEnabled(on && fEditing());
        if (!on) vRefData = 0;
    });
    connect(ComboBox_RefData, &QComboBox::currentIndexChanged, this,
            [this](int at) { vRefData = at >= 0 ? ComboBox_RefData->itemData(at).toInt() : 0; });
    connect(ComboBox_Parent, &QComboBox::currentIndexChanged, this,
            [this](int at) { vParentReportRecNo = at > 0 ? ComboBox_Parent->itemData(at).toInt() : 0; });
    connect(MyEdit_Title, &QLineEdit::editingFinished, this, [this] {
        if (vNew && fEditing() && MyEdit_SummaryTitle->text().isEmpty())
            MyEdit_SummaryTitle->setText(MyEdit_Title->text());
    });
    connect(ComboBox_isNegative, &QComboBox::activated, this, [this](int at) {
        if (vNew && fEditing()) ComboBox_PrevIsNegative->setCurrentIndex(at);
    });
    connect(Tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) {
                if (fEditing() || !index.isValid()) return;
                ADO_ReportItems.locate({vKeyField}, {Model->fKey(index)});
            });

    const SqlStatement nodes = fFinTreeNodes(vTree);
    ADO_ReportItems.setSql(nodes.sql, nodes.values);
    ADO_ReportItems.open();
    // The tree's print and design (right 31) over its nodes as they stand.
    vPrintActions = fListPrintActions(
        this,
        [this] {
            pReadPrintRows();
            return QStringLiteral("Rep_Fin_ReportTemplate");
        },
        &ADO_Print);
    ToolBar->addActions(vPrintActions);
    pFillChoosers();
    pReadTree();
    setDataSet(&ADO_ReportItems);
    connect(&ADO_ReportItems, &DataSet::currentChanged, this, [this] {
        if (fEditing() || ADO_ReportItems.isEmpty()) return;
        const QModelIndex at = Model->fIndexOfKey(ADO_ReportItems.value(vKeyField));
        if (at.isValid() && Tree->currentIndex() != at) Tree->setCurrentIndex(at);
    });
    AclSearchExecute();
    resize(980, 620);
}

void TForm_Fin_ReportTemplate::ShowForm()
{
    TForm_Fin_ReportTemplate form;
    fShowFormModal(form);
}

void TForm_Fin_ReportTemplate::pReadPrintRows()
{
    ADO_Print.close();
    const SqlStatement print = fFinTreePrint(vTree);
    ADO_Print.setSql(print.sql, print.values);
    try {
        ADO_Print.open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Fin_ReportTemplate::pReadTree()
{
    const TreeSource &source = vKind == FinTreeKind::Cash    ? CashTree
                               : vKind == FinTreeKind::Items ? ItemsTree
                                                             : TemplateTree;
    Model->pOpen(source, vKind == FinTreeKind::Items ? QVariantList{vLocalReportID} : QVariantList{});
    Tree->expandAll();
}

void TForm_Fin_ReportTemplate::pFillChoosers()
{
    QSignalBlocker parents(ComboBox_Parent), references(ComboBox_RefData);
    ComboBox_Parent->clear();
    ComboBox_Parent->addItem(QString(), 0);
    ComboBox_RefData->clear();
    for (const IdName &node : fFinTreeChoices(vTree)) {
        ComboBox_Parent->addItem(node.name, node.key);
        if (vKind == FinTreeKind::Template) ComboBox_RefData->addItem(node.name, node.key);
    }
    if (vKind == FinTreeKind::Cash)
        for (int i = 0; i < CashCategories.size(); ++i)
            ComboBox_RefData->addItem(CashCategories.at(i), i + 1);
    // An item repeats the line its template node names; it is not chosen here.
    CheckBox_RefData->setEnabled(vKind != FinTreeKind::Items);
}

TemplateNodeKind TForm_Fin_ReportTemplate::fKindOf(const QVariant &parent, bool manual, bool note,
                                                   bool parentNote, int summary)
{
    if (parent.isNull() || parent.toInt() == 0) return TemplateNodeKind::Sheet;
    if (manual) return TemplateNodeKind::Line;
    if (note && !parentNote) return TemplateNodeKind::Note;
    if (summary == 1) return TemplateNodeKind::Heading;
    return TemplateNodeKind::Other;
}

bool TForm_Fin_ReportTemplate::fParentIsNote(int parent) const
{
    if (parent <= 0) return false;
    return fFinTreeNodeIsNote(vTree, parent);
}

QVariant TForm_Fin_ReportTemplate::fSign(const QComboBox *box)
{
    switch (box->currentIndex()) {
    case SignLowering:
        return int(IsNegative::Lowering);
    case SignRaising:
        return int(IsNegative::Raising);
    default:
        return QVariant(QMetaType::fromType<int>());
    }
}

void TForm_Fin_ReportTemplate::pShowSign(QComboBox *box, const QVariant &value)
{
    box->setCurrentIndex(value.isNull()                               ? SignNone
                         : value.toInt() == int(IsNegative::Lowering) ? SignLowering
                                                                      : SignRaising);
}

void TForm_Fin_ReportTemplate::pSetKindTab(TemplateNodeKind kind)
{
    const bool other = kind == TemplateNodeKind::Other, note = kind == TemplateNodeKind::Note,
               line = kind == TemplateNodeKind::Line, heading = kind == TemplateNodeKind::Heading,
               sheet = kind == TemplateNodeKind::Sheet;
    // Each field goes with its caption.
    vFieldsForm->setRowVisible(ComboBox_Parent, !sheet);
    CheckBox_SummaryType->parentWidget()->setVisible(other || heading);
    CheckBox_HasManualData->setVisible(other || line);
    vFieldsForm->setRowVisible(ComboBox_isNegative, !note && !sheet);
    vFieldsForm->setRowVisible(ComboBox_PrevIsNegative, !note && !sheet);
    vFieldsForm->setRowVisible(SpinBox_ListOrder, !note);
    CheckBox_RefData->setVisible(CheckBox_HasManualData->isVisible() && CheckBox_HasManualData->isChecked());
    ComboBox_RefData->setVisible(CheckBox_RefData->isVisible());
    if (!(vNew && fEditing())) return;
    if (!other) vRefData = 0;
    if (note) {
        SpinBox_ListOrder->setValue(1);
        ComboBox_isNegative->setCurrentIndex(SignNone);
        ComboBox_PrevIsNegative->setCurrentIndex(SignNone);
        CheckBox_SummaryType->setChecked(true);
        CheckBox_SummaryTitleVisible->setChecked(false);
        CheckBox_HasManualData->setChecked(false);
        CheckBox_RefData->setChecked(false);
    } else if (line) {
        CheckBox_SummaryType->setChecked(false);
        CheckBox_SummaryTitleVisible->setChecked(false);
        CheckBox_HasManualData->setChecked(true);
        ComboBox_isNegative->setCurrentIndex(SignRaising);
        ComboBox_PrevIsNegative->setCurrentIndex(SignRaising);
        CheckBox_RefData->setChecked(false);
    } else if (heading) {
        ComboBox_isNegative->setCurrentIndex(SignRaising);
        ComboBox_PrevIsNegative->setCurrentIndex(SignRaising);
        CheckBox_HasManualData->setChecked(false);
        CheckBox_RefData->setChecked(false);
    } else if (sheet) {
        ComboBox_Parent->setCurrentIndex(0);
        ComboBox_isNegative->setCurrentIndex(SignNone);
        ComboBox_PrevIsNegative->setCurrentIndex(SignNone);
        CheckBox_SummaryType->setChecked(false);
        CheckBox_SummaryTitleVisible->setChecked(false);
        CheckBox_HasManualData->setChecked(false);
        CheckBox_TitleVisible->setChecked(true);
        CheckBox_RefData->setChecked(false);
    }
}

void TForm_Fin_ReportTemplate::AclFetchExecute()
{
    const DataSet &r = ADO_ReportItems;
    vRecNo = r.value(QStringLiteral("RecNo")).toInt();
    vFields.pFill(r);
    SpinBox_ListOrder->setValue(r.value(QStringLiteral("ListOrder")).toInt());
    pShowSign(ComboBox_isNegative, r.value(QStringLiteral("isNegative")));
    pShowSign(ComboBox_PrevIsNegative, r.value(QStringLiteral("PrevIsNegative")));
    const QVariant parent = r.value(QStringLiteral("RefParent"));
    vParentReportRecNo = parent.toInt();
    {
        QSignalBlocker block(ComboBox_Parent);
        ComboBox_Parent->setCurrentIndex(qMax(0, ComboBox_Parent->findData(vParentReportRecNo)));
    }
    const TemplateNodeKind kind =
        fKindOf(parent, CheckBox_HasManualData->isChecked(), r.value(QStringLiteral("isNote")).toInt() == 1,
                fParentIsNote(vParentReportRecNo), r.value(QStringLiteral("SummaryType")).toInt());
    {
        QSignalBlocker block(cxPageControl_Types);
        cxPageControl_Types->setCurrentIndex(int(kind));
    }
    pSetKindTab(kind);
    vRefData = r.value(QStringLiteral("RefData")).toInt();
    QSignalBlocker block(ComboBox_RefData);
    CheckBox_RefData->setChecked(vRefData >= 1);
    ComboBox_RefData->setCurrentIndex(vRefData >= 1 ? ComboBox_RefData->findData(vRefData) : -1);
    vRefData = qMax(0, vRefData);
}

void TForm_Fin_ReportTemplate::AclClearExecute()
{
    vRecNo = 0;
    vRefData = 0;
    vParentReportRecNo = 0;
    vFields.pClear();
    SpinBox_ListOrder->setValue(1);
    ComboBox_isNegative->setCurrentIndex(SignNone);
    ComboBox_PrevIsNegative->setCurrentIndex(SignNone);
    CheckBox_RefData->setChecked(false);
    ComboBox_RefData->setCurrentIndex(-1);
    QSignalBlocker block(ComboBox_Parent);
    ComboBox_Parent->setCurrentIndex(0);
}

void TForm_Fin_ReportTemplate::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    const int parent = ADO_ReportItems.isEmpty() ? 0 : ADO_ReportItems.value(QStringLiteral("RecNo")).toInt();
    vLockBox = false;
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    // A new node is a child of the node that was selected; the sheet tab makes it a root.
    cxPageControl_Types->setCurrentIndex(int(TemplateNodeKind::Line));
    pSetKindTab(TemplateNodeKind::Line);
    ComboBox_Parent->setCurrentIndex(qMax(0, ComboBox_Parent->findData(parent)));
    const QString next = fFinTreeNextOrder(vTree, parent);
    SpinBox_ListOrder->setValue(next.isEmpty() ? 1 : next.toInt());
    pApplyLock();
    fSetFocus(MyEdit_Title);
}

void TForm_Fin_ReportTemplate::AclEditExecute()
{
    if (ADO_ReportItems.isEmpty() || fVerbDenied(Verb::Edit)) return;
    vLockBox = vKind == FinTreeKind::Template && fFinTemplateNodeCopied(vRecNo);
    TFormBase::AclEditExecute();
    pApplyLock();
    fSetFocus(MyEdit_Title);
}

void TForm_Fin_ReportTemplate::pApplyLock()
{
    if (!fEditing()) return;
    // A node statement items were copied from changes only its data reference; an item never its title.
    for (QWidget *w : QList<QWidget *>{
             cxPageControl_Types, ComboBox_Parent, CheckBox_TitleVisible, SpinBox_ListOrder,
             CheckBox_HasManualData, CheckBox_SummaryType, MyEdit_SummaryTitle, CheckBox_SummaryTitleVisible,
             CheckBox_HasSummaryUnderline, ComboBox_isNegative, ComboBox_PrevIsNegative, CheckBox_Active})
        w->setEnabled(!vLockBox);
    MyEdit_Title->setReadOnly(vLockBox || vKind == FinTreeKind::Items);
    ComboBox_RefData->setEnabled(CheckBox_RefData->isChecked() && vKind != FinTreeKind::Items);
}

bool TForm_Fin_ReportTemplate::fErrorInsert()
{
    if (!MyEdit_Title->text().trimmed().isEmpty()) return false;
    pMsgEnter(QStringLiteral("عنوان"));
    fSetFocus(MyEdit_Title);
    return true;
}

bool TForm_Fin_ReportTemplate::fInUse()
{
    if (vKind == FinTreeKind::Items) return false;
    if (fFinTreeHasChildren(vTree, vRecNo)) {
        pMsgError(QStringLiteral("این آیتم دارای ریر شاخه است"));
        return true;
    }
    if (vKind == FinTreeKind::Template && fFinTemplateNodeCopied(vRecNo)) {
        pMsgNotAllowed(QStringLiteral("حذف"));
        return true;
    }
    return false;
}

void TForm_Fin_ReportTemplate::pSave()
{
    const auto tab = TemplateNodeKind(cxPageControl_Types->currentIndex());
    const QVariant none(QMetaType::fromType<int>());
    const int parent = tab == TemplateNodeKind::Sheet ? 0 : vParentReportRecNo;
    const int note = parent < 1 ? 0 : (tab == TemplateNodeKind::Note || fParentIsNote(parent)) ? 1 : 0;
    const bool manual = tab == TemplateNodeKind::Line ||
                        (tab == TemplateNodeKind::Other && CheckBox_HasManualData->isChecked());
    const int summary = tab == TemplateNodeKind::Note ? 1
                        : (tab == TemplateNodeKind::Other || tab == TemplateNodeKind::Heading) &&
                                CheckBox_SummaryType->isChecked()
                            ? 1
                            : 0;
    const bool signs = tab != TemplateNodeKind::Note && tab != TemplateNodeKind::Sheet;
    const QVariant refData =
        vKind != FinTreeKind::Items && manual && CheckBox_RefData->isChecked() && vRefData > 0
            ? QVariant(vRefData)
            : none;
    QVariantList values{parent > 0 ? QVariant(parent) : none,
                        int(manual),
                        int(manual),
                        SpinBox_ListOrder->value(),
                        int(CheckBox_TitleVisible->isChecked()),
                        MyEdit_Title->text().trimmed(),
                        MyEdit_SummaryTitle->text(),
                        summary,
                        int(CheckBox_SummaryTitleVisible->isChecked()),
                        signs ? fSign(ComboBox_isNegative) : none,
                        signs ? fSign(ComboBox_PrevIsNegative) : none,
                        int(CheckBox_HasSummaryUnderline->isChecked()),
                        int(CheckBox_Active->isChecked()),
                        note,
                        Session.CompanyCode};
    vSavedKey = fFinSaveTreeNode(vTree, vNew, vRecNo, vLockBox, values, refData);
}

void TForm_Fin_ReportTemplate::pDelete()
{
    pFinDeleteTreeNode(vTree, vRecNo);
}

void TForm_Fin_ReportTemplate::pReadList()
{
    ADO_ReportItems.close();
    ADO_ReportItems.open();
    pFillChoosers();
    pReadTree();
}

QVariantList TForm_Fin_ReportTemplate::fSavedKey() const
{
    return {vSavedKey ? vSavedKey : vRecNo};
}

TForm_Fin_ReportItems::TForm_Fin_ReportItems(int ReportID, const QString &ReportName, int recno,
                                             QWidget *parent)
    : TForm_Fin_ReportTemplate(FinTreeKind::Items, ReportID, parent)
{
    setWindowTitle(QStringLiteral("ریز ساختار صورت مالي ") + ReportName);
    AclNew->setVisible(false);
    AclDeleteAll =
        fAddAction("AclDeleteAll", QStringLiteral("حذف کلي ريز ساختار"), [this] { AclDeleteAllExecute(); });
    AclDefault =
        fAddAction("AclDefault", QStringLiteral("ساختار صورت مالي پيش فرض"), [this] { AclDefaultExecute(); });
    AclReportData = fAddAction("AclReportData", QStringLiteral("ورود اطلاعات صورت مالي"), [this] {
        if (fAccessDenied(QStringLiteral("ورود اطلاعات صورت مالی"), RightStatementData)) return;
        TForm_Fin_ReportData::ShowForm(true, vLocalReportID);
    });
    ToolBar->addActions({AclDeleteAll, AclDefault, AclReportData});
    addBrowseControls({});
    if (recno > 0) ADO_ReportItems.locate({QStringLiteral("RecNo")}, {recno});
}

void TForm_Fin_ReportItems::ShowForm(int ReportID, const QString &ReportName, int recno)
{
    TForm_Fin_ReportItems form(ReportID, ReportName, recno);
    fShowFormModal(form);
}

void TForm_Fin_ReportItems::AclDeleteAllExecute()
{
    if (fEditing() || fAccessDenied(QStringLiteral("حذف"), RightItemsDelete)) return;
    if (fFinStatementHasAmounts(vLocalReportID)) {
        pMsgError(QStringLiteral("این صورت مالی دارای اطلاعات ریالی است ، لطفاً ابتدا آنها را حذف نمایید"));
        return;
    }
    if (fMsgDelete() != mrYes) return;
    if (!fInTransaction([this] { pFinDeleteStatementItems(vLocalReportID); })) return;
    pReadList();
    AclSearchExecute();
    pBalloonStatus(8);
}

void TForm_Fin_ReportItems::AclDefaultExecute()
{
    if (fEditing() || fAccessDenied(QStringLiteral("واکشی از ساختار پیش فرض"), RightItemsFromTemplate))
        return;
    if (fMsgYesNo(QStringLiteral("آیا مقادیر پیش فرض معرفی شود؟")) != mrYes) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = fInTransaction([this] { pFinAddTemplateToItems(vLocalReportID); });
    QApplication::restoreOverrideCursor();
    if (!done) return;
    pReadList();
    AclSearchExecute();
}
