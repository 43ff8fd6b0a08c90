#include "designer/Unit_Fin_ComponentProperty.h"
#include "designer/Unit_Fin_ComponentPropertyData.h"

#include "controls/Unit_UiHelpers.h"
#include "data/Unit_Sql.h"
#include "designer/Unit_Fin_6020Report.h"
#include "designer/Unit_Fin_Evaluation.h"
#include "designer/Unit_Fin_StyleCodes.h"
#include "forms/Unit_Messages.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString StatePrefix = QStringLiteral(" - حالت فعلی : ");
const QString NoNote = QStringLiteral("یادداشت انتخاب شده : بدون یادداشت");
const QString OtherRow = QStringLiteral("سایر");
const QString NoDetailToRefresh = QStringLiteral("***** فاقد تفضيلي ***** جهت بروز رساني");
// The line styles in the order of the radio group.
const QStringList LineStyles{QStringLiteral("LineH"),    QStringLiteral("LineV"),
                             QStringLiteral("DblLineH"), QStringLiteral("DblLineV"),
                             QStringLiteral("Box"),      QStringLiteral("DblLineBox")};

QTableWidget *fGrid(const QStringList &headers, QWidget *parent)
{
    auto *grid = new QTableWidget(0, int(headers.size()), parent);
    grid->setHorizontalHeaderLabels(headers);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    return grid;
}

void pAddRow(QTableWidget *grid, const QStringList &cells, const QVariant &key)
{
    const int row = grid->rowCount();
    grid->insertRow(row);
    for (int c = 0; c < cells.size(); ++c) {
        auto *item = new QTableWidgetItem(cells[c]);
        if (c == 0) item->setData(Qt::UserRole, key);
        grid->setItem(row, c, item);
    }
}

QList<int> fSelectedKeys(const QTableWidget *grid)
{
    QList<int> keys;
    QSet<int> rows;
    for (const QModelIndex &index : grid->selectionModel()->selectedRows())
        rows.insert(index.row());
    QList<int> ordered(rows.begin(), rows.end());
    std::sort(ordered.begin(), ordered.end());
    for (int row : ordered)
        keys << grid->item(row, 0)->data(Qt::UserRole).toInt();
    return keys;
}

QPushButton *fButton(const QString &text, QWidget *parent, const std::function<void()> &run)
{
    auto *button = new QPushButton(text, parent);
    QObject::connect(button, &QPushButton::clicked, parent, run);
    return button;
}
} // namespace

TForm_Fin_ComponentProperty::TForm_Fin_ComponentProperty(const TComponentData &data, QWidget *parent)
    : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("Form_Fin_ComponentProperty"));
    setWindowTitle(QStringLiteral("خصوصيات شيء"));
    setLayoutDirection(Qt::RightToLeft);
    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    PageControlMain = new QTabWidget(this);
    PageControlMain->setObjectName(QStringLiteral("PageControlMain"));

    // Title tab.
    TabSheetPublicData = new QWidget(this);
    Label_Desc = new QLabel(QStringLiteral("نام عنوان : "), TabSheetPublicData);
    Edit_Desc = new QLineEdit(TabSheetPublicData);
    Edit_Desc->setObjectName(QStringLiteral("Edit_Desc"));
    CheckBoxIsCompareYear = new QCheckBox(QStringLiteral("فرمول سال مقايسه اي"), TabSheetPublicData);
    CheckBoxIsRadix = new QCheckBox(QStringLiteral("مبنا باشد"), TabSheetPublicData);
    RadioGroupLine = new QGroupBox(QStringLiteral("  خصوصيات خط  "), TabSheetPublicData);
    RadioGroupLineButtons = new QButtonGroup(this);
    auto *lineLayout = new QGridLayout(RadioGroupLine);
    const QStringList lineTexts{QStringLiteral("تک خط افقي"), QStringLiteral("تک خط عمودي"),
                                QStringLiteral("دو خط افقي"), QStringLiteral("دو خط عمودي"),
                                QStringLiteral("کادر تک خط"), QStringLiteral("کادر دو خط")};
    for (int i = 0; i < lineTexts.size(); ++i) {
        auto *radio = new QRadioButton(lineTexts[i], RadioGroupLine);
        RadioGroupLineButtons->addButton(radio, i);
        lineLayout->addWidget(radio, i / 2, i % 2);
    }
    Line1 = new QFrame(RadioGroupLine);
    Line1->setFrameShape(QFrame::Box);
    Line1->setStyleSheet(QStringLiteral("background: black"));
    lineLayout->addWidget(Line1, 3, 0, 1, 2, Qt::AlignCenter);
    connect(RadioGroupLineButtons, &QButtonGroup::idClicked, this, [this](int id) {
        // The preview follows the chosen style.
        const QSize sizes[] = {{150, 2}, {2, 150}, {150, 6}, {6, 150}, {150, 40}, {150, 40}};
        Line1->setFixedSize(sizes[qBound(0, id, 5)]);
        Line1->setStyleSheet(
            id >= 4 ? QStringLiteral("border: %1 black; background: transparent")
                          .arg(id == 5 ? QStringLiteral("3px double") : QStringLiteral("1px solid"))
                    : QStringLiteral("background: black"));
    });
    auto *saveCaption =
        fButton(QStringLiteral("ثبت  "), TabSheetPublicData, [this] { Action_SaveCaptionHintExecute(); });
    saveCaption->setShortcut(QKeySequence(Qt::Key_F2));
    {
        auto *l = new QVBoxLayout(TabSheetPublicData);
        auto *name = new QHBoxLayout;
        name->addWidget(Label_Desc);
        name->addWidget(Edit_Desc, 1);
        l->addLayout(name);
        l->addWidget(CheckBoxIsCompareYear);
        l->addWidget(CheckBoxIsRadix);
        l->addWidget(RadioGroupLine);
        l->addStretch();
        l->addWidget(saveCaption, 0, Qt::AlignLeft);
    }
    connect(CheckBoxIsRadix, &QCheckBox::clicked, this, [this] { CheckBoxIsRadixClick(); });
    // The candidates and the base elements offered are those of the year kind shown.
    connect(CheckBoxIsCompareYear, &QCheckBox::clicked, this, [this] {
        pLoadCandidates();
        pLoadTree();
    });

    // Decimal and constant tabs.
    const auto valueTab = [this](QWidget *&tab, const QString &label, QLineEdit *&edit, QLabel *&sign,
                                 const std::function<void(int)> &save) {
        tab = new QWidget(this);
        edit = new QLineEdit(tab);
        sign = new QLabel(tab);
        sign->setFrameShape(QFrame::Panel);
        sign->setAlignment(Qt::AlignCenter);
        sign->setFixedWidth(30);
        auto *l = new QVBoxLayout(tab);
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(label, tab));
        row->addWidget(edit, 1);
        row->addWidget(sign);
        l->addLayout(row);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(fButton(QStringLiteral("اضافه "), tab, [save] { save(1); }));
        buttons->addWidget(fButton(QStringLiteral("کسر"), tab, [save] { save(-1); }));
        buttons->addStretch();
        l->addLayout(buttons);
        l->addStretch();
    };
    valueTab(TabSheet_Percent, QStringLiteral("درصد : "), edtPercent, pnldecAM,
             [this](int s) { SavePercentValue(s); });
    edtPercent->setMaxLength(25);
    valueTab(TabSheet_Const, QStringLiteral("عدد ثابت :"), edtConst, pnlAM,
             [this](int s) { SaveConstValue(s); });
    edtConst->setMaxLength(18);

    // Sum tab.
    TabSheet_Form = new QWidget(this);
    dbgCalc_Form = fGrid({QStringLiteral("+/-"), QStringLiteral("نام فيلد محاسباتي")}, TabSheet_Form);
    dbgCalc_Form->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    dbgCalc_FormAll = fGrid({QStringLiteral("شرح فيلد محاسباتي")}, TabSheet_Form);
    ButtonShowAll = fButton(QStringLiteral("نمايش همه"), TabSheet_Form, [this] { ButtonShowAllClick(); });
    {
        auto *select = new QAction(dbgCalc_Form);
        select->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
        select->setShortcutContext(Qt::WidgetShortcut);
        connect(select, &QAction::triggered, dbgCalc_Form, &QTableWidget::selectAll);
        dbgCalc_Form->addAction(select);
        auto *l = new QHBoxLayout(TabSheet_Form);
        l->addWidget(dbgCalc_Form, 1);
        auto *buttons = new QVBoxLayout;
        buttons->addStretch();
        buttons->addWidget(fButton(QStringLiteral("اضافه "), TabSheet_Form, [this] { AddFormItems(1); }));
        buttons->addWidget(fButton(QStringLiteral("کسر"), TabSheet_Form, [this] { AddFormItems(-1); }));
        buttons->addWidget(
            fButton(QStringLiteral("حذف"), TabSheet_Form, [this] { Action_FormDeleteExecute(); }));
        buttons->addWidget(ButtonShowAll);
        buttons->addStretch();
        l->addLayout(buttons);
        l->addWidget(dbgCalc_FormAll, 1);
    }

    // Note tab.
    TabSheetRefrenceRadix = new QWidget(this);
    TreeViewRadix = new QTreeWidget(TabSheetRefrenceRadix);
    TreeViewRadix->setHeaderHidden(true);
    TreeViewRadix->setLayoutDirection(Qt::RightToLeft);
    LabelNote = new QLabel(NoNote, TabSheetRefrenceRadix);
    Button_SaveRefrenceRadix = fButton(QStringLiteral("ثبت  "), TabSheetRefrenceRadix,
                                       [this] { Action_SaveRefrenceRadixExecute(); });
    Button_RefrenceRadixDelete = fButton(QStringLiteral("حذف"), TabSheetRefrenceRadix,
                                         [this] { Action_RefrenceRadixDeleteExecute(); });
    connect(TreeViewRadix, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // A page node cannot be chosen; an element node can.
        const bool element = item && item->parent();
        Button_SaveRefrenceRadix->setEnabled(element);
        if (element) RefrenceRadixID = item->data(0, Qt::UserRole).toString();
    });
    {
        auto *l = new QVBoxLayout(TabSheetRefrenceRadix);
        l->addWidget(TreeViewRadix, 1);
        l->addWidget(LabelNote);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(Button_SaveRefrenceRadix);
        buttons->addWidget(Button_RefrenceRadixDelete);
        buttons->addStretch();
        l->addLayout(buttons);
    }

    // Accounts tab.
    TabSheetCalculation = new QWidget(this);
    dbgMoeinFormal =
        fGrid({QStringLiteral("ماهيت"), QStringLiteral("کد کل"), QStringLiteral("شرح کل"),
               QStringLiteral("کد معين"), QStringLiteral("شرح معين"), QStringLiteral("کد تفضيلي"),
               QStringLiteral("شرح تفضيلي"), QStringLiteral("مانده")},
              TabSheetCalculation);
    Label_Total = new QLabel(QStringLiteral("جمع کل :"), TabSheetCalculation);
    MyEdit_BaseAmount = new QLineEdit(TabSheetCalculation);
    MyEdit_BaseAmount->setObjectName(QStringLiteral("MyEdit_BaseAmount"));
    connect(MyEdit_BaseAmount, &QLineEdit::returnPressed, this, [this] { pInitial(); });
    Label_Unit = new QLabel(QStringLiteral("ریال"), TabSheetCalculation);
    Button_SetBaseAmount = fButton(QStringLiteral("ثبت سطح اهميت"), TabSheetCalculation,
                                   [this] { Action_SetBaseAmountExecute(); });
    Button_DeleteBaseAmount = fButton(QStringLiteral("حذف سطح اهميت"), TabSheetCalculation,
                                      [this] { Action_DeleteBaseAmountExecute(); });
    {
        auto *l = new QVBoxLayout(TabSheetCalculation);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(fButton(QStringLiteral("کل معين"), TabSheetCalculation,
                                   [this] { Action_CalcAddExecute(AccountLevel::Moein); }));
        buttons->addWidget(fButton(QStringLiteral("معين تفضيلي"), TabSheetCalculation,
                                   [this] { Action_CalcAddExecute(AccountLevel::Formal); }));
        buttons->addWidget(
            fButton(QStringLiteral("حذف"), TabSheetCalculation, [this] { Action_CalcDeleteExecute(); }));
        buttons->addStretch();
        buttons->addWidget(Label_Total);
        l->addLayout(buttons);
        l->addWidget(dbgMoeinFormal, 1);
        auto *level = new QHBoxLayout;
        level->addWidget(new QLabel(QStringLiteral("سطح اهميت :"), TabSheetCalculation));
        level->addWidget(MyEdit_BaseAmount);
        level->addWidget(Label_Unit);
        level->addWidget(Button_SetBaseAmount);
        level->addWidget(Button_DeleteBaseAmount);
        level->addStretch();
        l->addLayout(level);
    }

    PageControlMain->addTab(TabSheetPublicData, QStringLiteral("  عنوان  "));
    PageControlMain->addTab(TabSheet_Percent, QStringLiteral("  مقدار اعشاري  "));
    PageControlMain->addTab(TabSheet_Const, QStringLiteral("  مقدار ثابت  "));
    PageControlMain->addTab(TabSheet_Form, QStringLiteral("  خواندن از آيتم هاي فرم جاري  "));
    PageControlMain->addTab(TabSheetRefrenceRadix,
                            QStringLiteral("  خواندن از آيتم هاي مبنا در ساير فرمها  (از يادداشت)"));
    PageControlMain->addTab(TabSheetCalculation, QStringLiteral("خواندن از سر فصل حساب ها"));

    auto *exit = fButton(QStringLiteral("خروج"), this, [this] { close(); });
    exit->setShortcut(QKeySequence(Qt::Key_Escape));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addWidget(PageControlMain, 1);
    layout->addWidget(exit, 0, Qt::AlignLeft);
    // Wide enough for the six tabs side by side.
    resize(1080, 560);
    pInitial();
}

void TForm_Fin_ComponentProperty::pInitial()
{
    const int id = int(m_data._ID);
    PageControlMain->setCurrentWidget(TabSheetPublicData);
    ReportID = fFinPageBooklet(m_data.Page_ID);
    const bool line = m_data._ClassName == u"TLine", title = m_data._ClassName == u"TLabel";
    const bool box = m_data._ClassName == u"THPanel" && id > 0;
    for (int tab = 1; tab < PageControlMain->count(); ++tab)
        PageControlMain->setTabVisible(tab, box);
    RadioGroupLine->setVisible(line);
    Label_Desc->setVisible(!line);
    Edit_Desc->setVisible(!line);
    CheckBoxIsCompareYear->setVisible(box);
    CheckBoxIsRadix->setVisible(box);
    if (line) {
        const int style = qMax(0, int(LineStyles.indexOf(fFinElementColumns(id).lineStyle.trimmed())));
        RadioGroupLineButtons->button(style)->setChecked(true);
        Q_EMIT RadioGroupLineButtons->idClicked(style);
        lblCaption->setText(QStringLiteral("خط"));
        return;
    }
    if (title || !box) {
        Label_Desc->setText(QStringLiteral("نام عنوان : "));
        const QString caption = id > 0 ? fFinElementColumns(id).caption : m_data._Caption;
        Edit_Desc->setText(caption);
        lblCaption->setText(caption);
        return;
    }
    Label_Desc->setText(QStringLiteral("نام فرمول : "));
    const FinElementColumns q = fFinElementColumns(id);
    if (!q.found) return;
    Edit_Desc->setText(q.hint);
    const qint64 constant = q.constValue;
    edtConst->setText(constant ? fFormatNumber(Money::fromText(QString::number(qAbs(constant))).value())
                               : QString());
    pnlAM->setText(constant > 0   ? QStringLiteral("+")
                   : constant < 0 ? QStringLiteral("-")
                                  : QStringLiteral(" "));
    const QString decimal = q.percentValue;
    edtPercent->setText(QString(decimal).remove(u'-'));
    pnldecAM->setText(decimal.contains(u'-') ? QStringLiteral("-") : QStringLiteral("+"));
    CheckBoxIsCompareYear->setChecked(q.compareYear);
    CheckBoxIsRadix->setChecked(q.radix);
    m_wasRadix = CheckBoxIsRadix->isChecked();
    Label_Unit->setText(fFinBookletBaseCurrency(ReportID) == u"1000000" ? QStringLiteral("میلیون ریال")
                                                                        : QStringLiteral("ریال"));
    const QString level = fFinElementLevel(id);
    MyEdit_BaseAmount->setText(level);
    MyEdit_BaseAmount->setEnabled(level.isEmpty());
    pLoadSumItems();
    pLoadCandidates();
    pLoadTree();
    ReOpen();
    ShowCurrentState();
    Edit_Desc->setFocus();
}

void TForm_Fin_ComponentProperty::ShowCurrentState()
{
    const int id = int(m_data._ID);
    const FinElementColumns q = fFinElementColumns(id);
    if (!q.found) return;
    const QMap<DataKind, QWidget *> tabOf{{DataKind::Constant, TabSheet_Const},
                                          {DataKind::Percent, TabSheet_Percent},
                                          {DataKind::Reference, TabSheetRefrenceRadix},
                                          {DataKind::Formula, TabSheetCalculation},
                                          {DataKind::Sum, TabSheet_Form}};
    QWidget *tab = tabOf.value(q.dataKind);
    lblCaption->setText(
        q.hint + (tab ? StatePrefix + PageControlMain->tabText(PageControlMain->indexOf(tab)) : QString()));
}

bool TForm_Fin_ComponentProperty::fReport(bool ok, const QString &error)
{
    if (!ok) pMsgError(error);
    return ok;
}

void TForm_Fin_ComponentProperty::Action_SaveCaptionHintExecute()
{
    const int id = int(m_data._ID);
    if (m_data._ClassName == u"TLine") {
        const QString style = LineStyles.value(qMax(0, RadioGroupLineButtons->checkedId()));
        if (!fReport(fFinSetLineStyle(id, style), fLastSqlError())) return;
        pMsgInfo(QStringLiteral("تغییر خصوصیات ثبت شد"));
        close();
        return;
    }
    if (m_data._ClassName != u"TLabel" && m_data._ClassName != u"THPanel") return close(), void();
    if (Edit_Desc->text().trimmed().isEmpty()) {
        pMsgEnter(Label_Desc->text().remove(u':').trimmed());
        Edit_Desc->setFocus();
        return;
    }
    if (!fReport(fFinSetElementText(id, m_data._ClassName == u"TLabel", Edit_Desc->text()), fLastSqlError()))
        return;
    pMsgInfo(QStringLiteral("تغییر نام ثبت شد"));
    close();
}

void TForm_Fin_ComponentProperty::SaveConstValue(int sign)
{
    const QString text = QString(edtConst->text()).remove(u',').trimmed();
    bool number = false;
    const qint64 value = text.toLongLong(&number);
    if (!number || value < 0 || value > 99999999999999LL)
        return pMsgInfo(sign > 0 ? QStringLiteral("مقدار عددی وارد نمایید")
                                 : QStringLiteral("مقدار اعشاری وارد نمایید"));
    QString error;
    const int id = int(m_data._ID);
    if (!fReport(value ? fSetConstant(id, sign * value, &error) : fClearValue(id, DataKind::Constant, &error),
                 error))
        return;
    pnlAM->setText(value == 0 ? QStringLiteral(" ") : sign > 0 ? QStringLiteral("+") : QStringLiteral("-"));
    pMsgInfo(QStringLiteral("مقدار ثبت شد"));
    pLoadSumItems();
    ShowCurrentState();
}

void TForm_Fin_ComponentProperty::SavePercentValue(int sign)
{
    const QString text = QString(edtPercent->text()).remove(u',').trimmed();
    QString error;
    const int id = int(m_data._ID);
    bool ok;
    if (text.isEmpty()) {
        ok = fClearValue(id, DataKind::Percent, &error);
    } else {
        if (!QRegularExpression(QStringLiteral("^([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$")).match(text).hasMatch())
            return pMsgInfo(sign > 0 ? QStringLiteral("مقدار عددی وارد نمایید")
                                     : QStringLiteral("مقدار اعشاری وارد نمایید"));
        // A zero keeps no sign: "-0" is not a decimal the server takes.
        const bool zero = QString(text).remove(u'0').remove(u'.').isEmpty();
        ok = fSetDecimal(id, sign < 0 && !zero ? u'-' + text : text, &error);
    }
    if (!fReport(ok, error)) return;
    pnldecAM->setText(sign < 0 && !text.isEmpty() ? QStringLiteral("-") : QStringLiteral("+"));
    pMsgInfo(QStringLiteral("مقدار ثبت شد"));
    pLoadSumItems();
    ShowCurrentState();
}

void TForm_Fin_ComponentProperty::pLoadSumItems()
{
    dbgCalc_Form->setRowCount(0);
    for (const FinSumRow &row : fFinSumRows(int(m_data._ID)))
        pAddRow(dbgCalc_Form, {row.sign, row.name}, row.key);
}

void TForm_Fin_ComponentProperty::pLoadCandidates()
{
    dbgCalc_FormAll->setRowCount(0);
    // The page's other value boxes of this year kind; unless all are asked for, those no sum uses yet.
    for (const IdName &c :
         fFinSumCandidates(m_data.Page_ID, int(m_data._ID), CheckBoxIsCompareYear->isChecked(), m_showAll))
        pAddRow(dbgCalc_FormAll, {c.name}, c.key);
}

void TForm_Fin_ComponentProperty::ButtonShowAllClick()
{
    m_showAll = !m_showAll;
    ButtonShowAll->setText(m_showAll ? QStringLiteral("فقط استفاده نشده ها") : QStringLiteral("نمايش همه"));
    pLoadCandidates();
}

void TForm_Fin_ComponentProperty::AddFormItems(int sign)
{
    const QList<int> chosen = fSelectedKeys(dbgCalc_FormAll);
    if (chosen.isEmpty()) return;
    QString error;
    if (!fReport(fAddSumItems(int(m_data._ID), chosen, sign, &error), error)) return;
    pLoadSumItems();
    pLoadCandidates();
    ShowCurrentState();
}

void TForm_Fin_ComponentProperty::Action_FormDeleteExecute()
{
    const QList<int> keys = fSelectedKeys(dbgCalc_Form);
    if (keys.isEmpty()) return;
    QString error;
    if (!fReport(fRemoveSumItems(int(m_data._ID), keys, &error), error)) return;
    pLoadSumItems();
    pLoadCandidates();
    ShowCurrentState();
}

void TForm_Fin_ComponentProperty::pLoadTree()
{
    TreeViewRadix->clear();
    // Only what the server lets a reference read: base value boxes of the booklet's other pages, of this
    // year kind.
    QTreeWidgetItem *page = nullptr;
    for (const FinBaseElement &base :
         fFinBaseElements(ReportID, m_data.Page_ID, CheckBoxIsCompareYear->isChecked())) {
        if (!page || page->data(0, Qt::UserRole).toInt() != base.page) {
            page = new QTreeWidgetItem(TreeViewRadix, {base.pageName});
            page->setData(0, Qt::UserRole, base.page);
        }
        auto *element = new QTreeWidgetItem(page, {base.name});
        element->setData(0, Qt::UserRole, base.element);
    }
    const FinElementColumns own = fFinElementColumns(int(m_data._ID));
    RefrenceRadixID = own.found ? QString::number(own.radixReference) : QStringLiteral("0");
    pShowNote();
}

void TForm_Fin_ComponentProperty::pShowNote()
{
    TreeViewRadix->setCurrentItem(nullptr);
    TreeViewRadix->collapseAll();
    LabelNote->setText(NoNote);
    Button_RefrenceRadixDelete->setEnabled(false);
    Button_SaveRefrenceRadix->setEnabled(false);
    if (RefrenceRadixID == u"0") return;
    for (int p = 0; p < TreeViewRadix->topLevelItemCount(); ++p) {
        QTreeWidgetItem *page = TreeViewRadix->topLevelItem(p);
        for (int e = 0; e < page->childCount(); ++e)
            if (page->child(e)->data(0, Qt::UserRole).toString() == RefrenceRadixID) {
                TreeViewRadix->expandAll();
                TreeViewRadix->setCurrentItem(page->child(e));
                LabelNote->setText(QStringLiteral("یادداشت انتخاب شده : ") + page->text(0) +
                                   QStringLiteral(" \\ ") + page->child(e)->text(0));
                Button_RefrenceRadixDelete->setEnabled(true);
                Button_SaveRefrenceRadix->setEnabled(false);
                return;
            }
    }
    // A reference the tree does not offer (its base left the base or moved) can still be removed.
    Button_RefrenceRadixDelete->setEnabled(true);
}

void TForm_Fin_ComponentProperty::Action_SaveRefrenceRadixExecute()
{
    QTreeWidgetItem *item = TreeViewRadix->currentItem();
    if (!item || !item->parent()) return;
    QString error;
    if (!fReport(fSetReference(int(m_data._ID), item->data(0, Qt::UserRole).toInt(), &error), error)) return;
    RefrenceRadixID = item->data(0, Qt::UserRole).toString();
    pShowNote();
    pMsgInfo(QStringLiteral("یادداشت ثبت شد"));
    ShowCurrentState();
}

void TForm_Fin_ComponentProperty::Action_RefrenceRadixDeleteExecute()
{
    QString error;
    if (!fReport(fRemoveReference(int(m_data._ID), &error), error)) return;
    RefrenceRadixID = QStringLiteral("0");
    pShowNote();
    Button_SaveRefrenceRadix->setEnabled(true);
    pMsgInfo(QStringLiteral("یادداشت حذف شد"));
    ShowCurrentState();
}

void TForm_Fin_ComponentProperty::Action_CalcAddExecute(AccountLevel level)
{
    {
        TForm_Fin_6020Report worksheet(this);
        worksheet.pSetPicking(int(m_data._ID), level);
        worksheet.exec();
    }
    fReport(fFinMarkFormulaWhenRows(int(m_data._ID)), fLastSqlError());
    ReOpen();
    pLoadSumItems();
    ShowCurrentState();
}

void TForm_Fin_ComponentProperty::ReOpen()
{
    const int id = int(m_data._ID);
    // The balances take a while: the level's controls wait hidden behind a notice.
    const QList<QWidget *> level{MyEdit_BaseAmount, Label_Unit, Button_SetBaseAmount, Button_DeleteBaseAmount};
    QList<QWidget *> hidden;
    for (QWidget *w : level)
        if (!w->isHidden()) {
            hidden << w;
            w->hide();
        }
    Label_Total->setText(QStringLiteral("لطفا چند لحظه صبر کنيد ..."));
    pScreenCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    const auto restore = qScopeGuard([hidden] {
        for (QWidget *w : hidden)
            w->show();
        pScreenCursor(Qt::ArrowCursor);
    });
    dbgMoeinFormal->setRowCount(0);
    Money total;
    QSet<int> shown;
    try {
        TFin_Evaluation evaluation(ReportID);
        evaluation.pLoadBalances();
        for (const TFin_FormulaRow &r : evaluation.fFormulaRows(id, evaluation.fLevel(id))) {
            pAddRow(dbgMoeinFormal,
                    {r.calcId == 0     ? OtherRow
                     : r.addMinus == 1 ? QStringLiteral("بدهکار")
                                       : QStringLiteral("بستانکار"),
                     r.codeTotal, r.nameTotal, r.codeMoein, r.nameMoein, r.codeFormal, r.nameFormal,
                     fFormatNumber(r.amount)},
                    r.calcId);
            if (r.nameFormal != NoDetailToRefresh) total += r.amount;
        }
        for (const TFin_FormulaRow &r : evaluation.fFormulaRows(id))
            shown.insert(r.calcId); // those gathered into "سایر" too
    } catch (const SqlError &) {
        // The rows stay as far as they were read; a failed reading of balances shows no amounts.
    }
    // Lines without a balance in the period still show, so they can be removed.
    for (const FinAccountRow &row : fFinAccountRows(id))
        if (!shown.contains(row.key))
            pAddRow(dbgMoeinFormal,
                    {row.addMinus == 1 ? QStringLiteral("بدهکار") : QStringLiteral("بستانکار"),
                     row.codeTotal,
                     {},
                     row.codeMoein,
                     {},
                     row.codeFormal,
                     {},
                     fFormatNumber(Money())},
                    row.key);
    Label_Total->setText(QStringLiteral("جمع کل : ") + fFormatNumber(total));
}

void TForm_Fin_ComponentProperty::Action_CalcDeleteExecute()
{
    if (dbgMoeinFormal->selectionModel()->selectedRows().isEmpty()) return;
    const int current = dbgMoeinFormal->currentRow();
    if (current >= 0 && dbgMoeinFormal->item(current, 0)->text() == OtherRow)
        return pMsgInfo(QStringLiteral("این سطر قابل حذف نیست"));
    QList<int> keys;
    for (int key : fSelectedKeys(dbgMoeinFormal))
        if (key) keys << key; // the "other" row has no line of its own
    QString error;
    if (!fReport(fRemoveFormulaLines(int(m_data._ID), keys, &error), error)) return;
    ReOpen();
    ShowCurrentState();
}

void TForm_Fin_ComponentProperty::Action_SetBaseAmountExecute()
{
    const QString text = QString(MyEdit_BaseAmount->text()).remove(u',').trimmed();
    if (text.isEmpty()) return;
    QString error;
    if (!fReport(fSetLevel(int(m_data._ID), text, &error), error)) return;
    MyEdit_BaseAmount->setEnabled(false);
    ReOpen();
}

void TForm_Fin_ComponentProperty::Action_DeleteBaseAmountExecute()
{
    QString error;
    if (!fReport(fSetLevel(int(m_data._ID), std::nullopt, &error), error)) return;
    MyEdit_BaseAmount->clear();
    MyEdit_BaseAmount->setEnabled(true);
    ReOpen();
}

void TForm_Fin_ComponentProperty::CheckBoxIsRadixClick()
{
    const int id = int(m_data._ID);
    if (!m_wasRadix) return; // a new base is written when the window closes
    if (fFinIsBaseOfAnother(id)) {
        CheckBoxIsRadix->setChecked(true);
        pMsgInfo(QStringLiteral("شما نمی توانید این فرمول را از مبنا خارج نمایید"));
        return;
    }
    if (!fReport(fFinSetRadix(id, CheckBoxIsRadix->isChecked()), fLastSqlError()))
        CheckBoxIsRadix->setChecked(m_wasRadix);
    m_wasRadix = CheckBoxIsRadix->isChecked();
}

void TForm_Fin_ComponentProperty::pWriteFlags()
{
    if (m_flagsWritten || m_data._ClassName != u"THPanel" || m_data._ID <= 0) return;
    m_flagsWritten = true;
    const int id = int(m_data._ID);
    if (!fFinSetYearFlags(id, CheckBoxIsCompareYear->isChecked(), CheckBoxIsRadix->isChecked())) {
        // The server keeps what the element's readers rely on; the flags shown go back to the stored ones.
        pMsgError(fLastSqlError());
        const FinElementColumns stored = fFinElementColumns(id);
        if (stored.found) {
            CheckBoxIsCompareYear->setChecked(stored.compareYear);
            CheckBoxIsRadix->setChecked(stored.radix);
        }
    }
    // A level typed and not registered is stored when the formula has rows.
    if (MyEdit_BaseAmount->isEnabled() && !MyEdit_BaseAmount->text().trimmed().isEmpty() &&
        fFinHasAccountRows(id)) {
        QString error;
        fReport(fSetLevel(id, QString(MyEdit_BaseAmount->text()).remove(u',').trimmed(), &error), error);
    }
}

void TForm_Fin_ComponentProperty::closeEvent(QCloseEvent *event)
{
    pWriteFlags();
    QDialog::closeEvent(event);
}

void TForm_Fin_ComponentProperty::done(int result)
{
    pWriteFlags();
    QDialog::done(result);
}

TComponentData TForm_Fin_ComponentProperty::fResult() const
{
    TComponentData d = m_data;
    if (d._ClassName == u"TLine") {
        const TLineStyle before = fLineStyleCode(d._LineStyle);
        d._LineStyle = LineStyles.value(qMax(0, RadioGroupLineButtons->checkedId()));
        const TLineStyle after = fLineStyleCode(d._LineStyle);
        const auto vertical = [](TLineStyle s) {
            return s == TLineStyle::lsLeft || s == TLineStyle::lsLeftRight;
        };
        const auto horizontal = [](TLineStyle s) {
            return s == TLineStyle::lsTop || s == TLineStyle::lsTopBottom;
        };
        // A horizontal line turned vertical (or back) keeps its run.
        if ((vertical(before) && horizontal(after)) || (horizontal(before) && vertical(after)))
            std::swap(d._Width, d._Height);
        return d;
    }
    if (d._ClassName == u"TLabel") {
        d._Caption = Edit_Desc->text();
        return d;
    }
    if (d._ClassName != u"THPanel" || d._ID <= 0) return d;
    const FinElementColumns q = fFinElementColumns(int(d._ID));
    d._Hint = Edit_Desc->text();
    if (q.found) {
        d._DataKind = q.dataKind;
        d._Refrence_cID_Radix = q.radixReference;
        d._IsCompareYear = q.compareYear;
        d._IsRadix = q.radix;
        d._ConstValue = q.constValue;
    }
    return d;
}
