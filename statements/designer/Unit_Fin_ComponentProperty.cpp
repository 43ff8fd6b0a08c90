#include "designer/Unit_Fin_ComponentProperty.h"

#include "data/Unit_Sql.h"
#include "designer/Unit_Fin_6020Report.h"
#include "designer/Unit_Fin_StyleCodes.h"
#include "forms/Unit_Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The kinds offered, in the combo's order.
const QStringList Kinds{QString(),           QStringLiteral("C"), QStringLiteral("P"),
                        QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("F")};

QTableWidget *fGrid(const QStringList &headers, QWidget *parent)
{
    auto *grid = new QTableWidget(8, int(headers.size()), parent);
    grid->setHorizontalHeaderLabels(headers);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return grid;
}

QString cell(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text().trimmed() : QString();
}

void setCell(QTableWidget *grid, int row, int column, const QString &text)
{
    if (row >= grid->rowCount()) grid->setRowCount(row + 1);
    grid->setItem(row, column, new QTableWidgetItem(text));
}

int fSign(const QString &text)
{
    return text == u"-" || text == u"-1" ? -1 : 1;
}
} // namespace

TForm_Fin_ComponentProperty::TForm_Fin_ComponentProperty(const TComponentData &data, QWidget *parent)
    : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("Form_Fin_ComponentProperty"));
    setWindowTitle(QStringLiteral("خصوصيات شيء"));
    setLayoutDirection(Qt::RightToLeft);
    auto *form = new QFormLayout;
    Edit_Caption = new QLineEdit(data._ClassName == u"TLabel" ? data._Caption : data._Hint, this);
    Edit_Caption->setObjectName(QStringLiteral("Edit_Caption"));
    CheckBox_CompareYear = new QCheckBox(QStringLiteral("سال مقایسه ای"), this);
    CheckBox_CompareYear->setChecked(data._IsCompareYear);
    CheckBox_Radix = new QCheckBox(QStringLiteral("عنصر پایه"), this);
    CheckBox_Radix->setChecked(data._IsRadix);
    ComboBox_LineStyle = new QComboBox(this);
    const std::pair<const char *, TLineStyle> styles[] = {
        {"تک خط افقي", TLineStyle::lsTop},       {"تک خط عمودي", TLineStyle::lsLeft},
        {"دو خط افقي", TLineStyle::lsTopBottom}, {"دو خط عمودي", TLineStyle::lsLeftRight},
        {"کادر تک خطي", TLineStyle::lsBox},      {"کادر دو خطي", TLineStyle::lsDblBox}};
    for (const auto &[text, style] : styles)
        ComboBox_LineStyle->addItem(QString::fromUtf8(text), fLineStyleName(style));
    ComboBox_LineStyle->setCurrentIndex(qMax(0, ComboBox_LineStyle->findData(data._LineStyle)));
    ComboBox_Kind = new QComboBox(this);
    ComboBox_Kind->setObjectName(QStringLiteral("ComboBox_Kind"));
    ComboBox_Kind->addItems({QStringLiteral("بدون مقدار"), QStringLiteral("مقدار ثابت"),
                             QStringLiteral("مقدار اعشاري"), QStringLiteral("ارجاع به يادداشت"),
                             QStringLiteral("جمع اقلام"), QStringLiteral("فرمول سرفصل حساب")});
    Edit_Constant = new QLineEdit(this);
    Edit_Decimal = new QLineEdit(this);
    Edit_Reference = new QLineEdit(this);
    Edit_Level = new QLineEdit(this);
    Grid_Sum = fGrid({QStringLiteral("کد عنصر"), QStringLiteral("علامت (+/-)")}, this);
    Grid_Formula = fGrid({QStringLiteral("کل"), QStringLiteral("معین"), QStringLiteral("تفصیلی"),
                          QStringLiteral("علامت (+/-)")},
                         this);
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(new QLabel(QStringLiteral("این عنصر مقداری ندارد."), this));
    for (auto [edit, caption] : {std::pair{Edit_Constant, "مقدار"}, std::pair{Edit_Decimal, "مقدار"},
                                 std::pair{Edit_Reference, "کد عنصر پایه"}}) {
        auto *page = new QWidget(this);
        auto *pageLayout = new QFormLayout(page);
        pageLayout->addRow(QString::fromUtf8(caption), edit);
        m_pages->addWidget(page);
    }
    m_pages->addWidget(Grid_Sum);
    auto *formulaPage = new QWidget(this);
    auto *formulaLayout = new QFormLayout(formulaPage);
    formulaLayout->addRow(Grid_Formula);
    // Accounts picked from the worksheet join the formula at once.
    auto *picks = new QHBoxLayout;
    for (auto [caption, level] : {std::pair{"کل معين", 20}, std::pair{"معين تفضيلي", 30}}) {
        auto *pick = new QPushButton(QString::fromUtf8(caption), formulaPage);
        connect(pick, &QPushButton::clicked, this, [this, l = level] {
            TForm_Fin_6020Report worksheet(this);
            worksheet.pSetPicking(int(m_data._ID), l);
            worksheet.exec();
            pLoadDefinition();
            ComboBox_Kind->setCurrentIndex(int(Kinds.indexOf(QStringLiteral("F"))));
        });
        picks->addWidget(pick);
    }
    formulaLayout->addRow(picks);
    formulaLayout->addRow(QStringLiteral("سطح اهمیت"), Edit_Level);
    m_pages->addWidget(formulaPage);
    connect(ComboBox_Kind, &QComboBox::currentIndexChanged, m_pages, &QStackedWidget::setCurrentIndex);

    // Only the rows of the element's class are shown.
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBox_CompareYear, CheckBox_Radix,
                                                       ComboBox_LineStyle, ComboBox_Kind, m_pages})
        w->hide();
    if (data._ClassName == u"TLabel") {
        form->addRow(QStringLiteral("متن"), Edit_Caption);
    } else if (data._ClassName == u"TLine") {
        form->addRow(QStringLiteral("نوع خط"), ComboBox_LineStyle);
        ComboBox_LineStyle->show();
    } else {
        form->addRow(QStringLiteral("نام"), Edit_Caption);
        form->addRow(CheckBox_CompareYear);
        form->addRow(CheckBox_Radix);
        form->addRow(QStringLiteral("نوع مقدار"), ComboBox_Kind);
        form->addRow(m_pages);
        for (QWidget *w :
             std::initializer_list<QWidget *>{CheckBox_CompareYear, CheckBox_Radix, ComboBox_Kind, m_pages})
            w->show();
        pLoadDefinition();
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("تاييد"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("انصراف"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TForm_Fin_ComponentProperty::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(560, 480);
}

void TForm_Fin_ComponentProperty::pLoadDefinition()
{
    const QVariantList key{m_data._ID};
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT COALESCE(DataKind, ''), COALESCE(cConstValue, 0), "
                                  "COALESCE(cPercentValue, ''), COALESCE(Refrence_cID_Radix, 0) FROM "
                                  "Fin_Components WHERE ComponentID = ?"),
                   key);
    if (!q.next()) return;
    m_data._DataKind = q.value(0).toString().trimmed();
    ComboBox_Kind->setCurrentIndex(qMax(0, int(Kinds.indexOf(m_data._DataKind))));
    Edit_Constant->setText(q.value(1).toString());
    Edit_Decimal->setText(q.value(2).toString());
    if (q.value(3).toInt()) Edit_Reference->setText(q.value(3).toString());
    q = fOpenQuery(
        QStringLiteral("SELECT cItemID, Add_Minus FROM Fin_FormSum WHERE cSumResultID = ? ORDER BY fID"),
        key);
    for (int row = 0; q.next(); ++row) {
        setCell(Grid_Sum, row, 0, q.value(0).toString());
        setCell(Grid_Sum, row, 1, q.value(1).toInt() < 0 ? QStringLiteral("-") : QStringLiteral("+"));
    }
    q = fOpenQuery(QStringLiteral("SELECT CodeTotal, CodeMoein, COALESCE(CodeFormal, ''), Add_Minus FROM "
                                  "Fin_Calculation WHERE ComponentID = ? ORDER BY CalcID"),
                   key);
    for (int row = 0; q.next(); ++row) {
        for (int c = 0; c < 3; ++c)
            setCell(Grid_Formula, row, c, q.value(c).toString());
        setCell(Grid_Formula, row, 3, q.value(3).toInt() < 0 ? QStringLiteral("-") : QStringLiteral("+"));
    }
    Edit_Level->setText(fSqlValue(
        QStringLiteral("SELECT Base_Amount::text FROM Fin_CompRelation WHERE cParent_ID = ?"), key));
}

bool TForm_Fin_ComponentProperty::fApply()
{
    if (m_data._ClassName == u"TLabel") {
        m_data._Caption = Edit_Caption->text();
        return true;
    }
    if (m_data._ClassName == u"TLine") {
        const TLineStyle before = fLineStyleCode(m_data._LineStyle);
        m_data._LineStyle = ComboBox_LineStyle->currentData().toString();
        const TLineStyle after = fLineStyleCode(m_data._LineStyle);
        const auto vertical = [](TLineStyle s) {
            return s == TLineStyle::lsLeft || s == TLineStyle::lsLeftRight;
        };
        const auto horizontal = [](TLineStyle s) {
            return s == TLineStyle::lsTop || s == TLineStyle::lsTopBottom;
        };
        // A horizontal line turned vertical (or back) keeps its run.
        if ((vertical(before) && horizontal(after)) || (horizontal(before) && vertical(after)))
            std::swap(m_data._Width, m_data._Height);
        return true;
    }
    const int id = int(m_data._ID);
    const QString kind = Kinds.value(ComboBox_Kind->currentIndex());
    QString error;
    bool ok = true;
    if (kind == u"C") {
        bool number = false;
        const qint64 value = Edit_Constant->text().trimmed().toLongLong(&number);
        if (!number) return pMsgError(QStringLiteral("مقدار ثابت باید عدد صحیح باشد.")), false;
        ok = fSetConstant(id, value, &error);
    } else if (kind == u"P") {
        ok = fSetDecimal(id, Edit_Decimal->text().trimmed(), &error);
    } else if (kind == u"R") {
        bool number = false;
        const int base = Edit_Reference->text().trimmed().toInt(&number);
        if (!number || base <= 0) return pMsgError(QStringLiteral("کد عنصر پایه نا معتبر است.")), false;
        ok = fSetReference(id, base, &error);
        if (ok) m_data._Refrence_cID_Radix = base;
    } else if (kind == u"S") {
        QList<TSumItem> items;
        for (int row = 0; row < Grid_Sum->rowCount(); ++row) {
            if (cell(Grid_Sum, row, 0).isEmpty()) continue;
            bool number = false;
            const int item = cell(Grid_Sum, row, 0).toInt(&number);
            if (!number) return pMsgError(QStringLiteral("کد عنصر نا معتبر است.")), false;
            items << TSumItem{item, fSign(cell(Grid_Sum, row, 1)), 0};
        }
        ok = fSetSum(id, items, &error);
    } else if (kind == u"F") {
        QList<TFormulaLine> lines;
        for (int row = 0; row < Grid_Formula->rowCount(); ++row) {
            if (cell(Grid_Formula, row, 1).isEmpty()) continue;
            TFormulaLine l;
            l.codeTotal = cell(Grid_Formula, row, 0);
            l.codeMoein = cell(Grid_Formula, row, 1);
            l.codeFormal = cell(Grid_Formula, row, 2);
            l.addMinus = fSign(cell(Grid_Formula, row, 3));
            lines << l;
        }
        ok = fSetFormula(id, lines, &error);
        const QString level = Edit_Level->text().trimmed();
        if (ok) ok = fSetLevel(id, level.isEmpty() ? std::nullopt : std::optional<QString>(level), &error);
    }
    if (!ok) {
        pMsgError(error);
        return false;
    }
    m_data._Hint = Edit_Caption->text();
    m_data._IsCompareYear = CheckBox_CompareYear->isChecked();
    m_data._IsRadix = CheckBox_Radix->isChecked();
    if (!kind.isEmpty()) m_data._DataKind = kind;
    return true;
}

void TForm_Fin_ComponentProperty::accept()
{
    if (fApply()) QDialog::accept();
}
