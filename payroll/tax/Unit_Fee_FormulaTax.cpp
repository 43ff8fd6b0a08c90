#include "tax/Unit_Fee_FormulaTax.h"

#include "tax/Unit_Fee_FormulaTaxData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "formula/Formula.h"
#include "items/Unit_Fee_DefineBehoofFormul.h"
#include "session/Unit_Main_CheckGrid.h"
#include "tax/Unit_Fee_TaxFileRecords.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

QString fTaxLineError(const QStringList &tokens)
{
    QString error;
    const TaxItemKinds kinds = fTaxItemKinds();
    formula::Error fault;
    if (!formula::Formula::parseTokens(tokens, fTaxLineReading(), &fault)) return fault.message;
    for (const QString &token : tokens) {
        const QString name = token.trimmed();
        if (!name.startsWith(QLatin1String("@P"))) continue;
        if (!kinds.contains(name)) return QStringLiteral("عامل %1 تعریف نشده است").arg(name);
        if (const QString refusal = fTaxItemRefusal(name, kinds.value(name)); !refusal.isEmpty())
            return refusal;
    }
    return error;
}

TForm_Fee_TaxLineFormula::TForm_Fee_TaxLineFormula(int indexTax, const QString &caption, QWidget *parent)
    : QDialog(parent), vIndexTax(indexTax)
{
    setObjectName(QStringLiteral("Form_Fee_TaxLineFormula"));
    setWindowTitle(QStringLiteral("تعریف عبارت محاسباتی برای ") + caption);
    setLayoutDirection(Qt::RightToLeft);
    Grid_Versions = new QTableWidget(0, 2, this);
    Grid_Versions->setObjectName(QStringLiteral("Grid_Versions"));
    Grid_Versions->setHorizontalHeaderLabels({QStringLiteral("اعمال از تاریخ"), QStringLiteral("فرمول")});
    Grid_Versions->horizontalHeader()->setStretchLastSection(true);
    Grid_Versions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Versions->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(Grid_Versions, &QTableWidget::currentCellChanged, this, [this](int row) { pShowVersion(row); });
    Memo_Formul = new QPlainTextEdit(this);
    Memo_Formul->setObjectName(QStringLiteral("Memo_Formul"));
    Memo_Formul->setLayoutDirection(Qt::LeftToRight);
    MyEdit_FormulDate = new TMyEdit(this);
    MyEdit_FormulDate->setObjectName(QStringLiteral("MyEdit_FormulDate"));
    MyEdit_FormulDate->setMaxLength(10);
    auto *add = new QAction(QStringLiteral("افزودن"), this);
    connect(add, &QAction::triggered, this, [this] {
        vFromDate.clear();
        Grid_Versions->clearSelection();
        MyEdit_FormulDate->clear();
        Memo_Formul->clear();
    });
    auto *ok = new QAction(QStringLiteral("تاييد"), this);
    ok->setObjectName(QStringLiteral("AclOk"));
    ok->setShortcut(QKeySequence(Qt::Key_F2));
    connect(ok, &QAction::triggered, this, [this] {
        if (AclOkExecute()) accept();
    });
    auto *exit = new QAction(QStringLiteral("خروج"), this);
    connect(exit, &QAction::triggered, this, &QDialog::reject);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({add, ok, exit});
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("اعمال فرمول از تاريخ "), MyEdit_FormulDate);
    fields->addRow(QStringLiteral("فرمول:"), Memo_Formul);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Grid_Versions, 1);
    layout->addLayout(fields, 1);
    pReadVersions();
    resize(640, 480);
}

void TForm_Fee_TaxLineFormula::pReadVersions()
{
    Grid_Versions->setRowCount(0);
    QList<FeeTaxLineVersion> versions;
    try {
        versions = fFeeTaxLineVersions(vIndexTax);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    for (const FeeTaxLineVersion &version : std::as_const(versions)) {
        const int row = Grid_Versions->rowCount();
        Grid_Versions->insertRow(row);
        const QString &date = version.fromDate;
        auto *dateItem = new QTableWidgetItem(date.isEmpty() ? QStringLiteral("ابتدای سیستم") : date);
        dateItem->setData(Qt::UserRole, date);
        Grid_Versions->setItem(row, 0, dateItem);
        Grid_Versions->setItem(row, 1,
                               new QTableWidgetItem(QChar(0x2066) +
                                                    formula::tokenLines(version.formula).join(u' ') +
                                                    QChar(0x2069)));
        Grid_Versions->item(row, 1)->setData(Qt::UserRole, version.formula);
    }
    if (Grid_Versions->rowCount() > 0) Grid_Versions->setCurrentCell(0, 0);
}

void TForm_Fee_TaxLineFormula::pShowVersion(int row)
{
    if (row < 0 || row >= Grid_Versions->rowCount()) return;
    vFromDate = Grid_Versions->item(row, 0)->data(Qt::UserRole).toString();
    MyEdit_FormulDate->setText(vFromDate);
    Memo_Formul->setPlainText(Grid_Versions->item(row, 1)->data(Qt::UserRole).toString());
}

bool TForm_Fee_TaxLineFormula::AclOkExecute()
{
    const QStringList tokens = formula::tokenLines(Memo_Formul->toPlainText());
    const QString date = MyEdit_FormulDate->text().trimmed();
    if (!date.isEmpty() &&
        !QRegularExpression(QStringLiteral("^[0-9]{4}/[0-9]{2}/[0-9]{2}$")).match(date).hasMatch()) {
        pMsgEnter(QStringLiteral("تاريخ "));
        return false;
    }
    if (const QString error = fTaxLineError(tokens); !tokens.isEmpty() && !error.isEmpty()) {
        pMsgError(error);
        return false;
    }
    // Descriptions: an item's title, else the token itself.
    QStringList descriptions;
    for (const QString &token : tokens) {
        const QString name = token.trimmed();
        const QString title = name.startsWith(QLatin1String("@P")) ? fFeeItemTitle(name.mid(1)) : QString();
        descriptions << (title.isEmpty() ? token : title);
    }
    const QVariant list = tokens.isEmpty() ? QVariant() : QVariant(tokens.join(u'\n'));
    const QVariant des = tokens.isEmpty() ? QVariant() : QVariant(descriptions.join(u'\n'));
    const QVariant merge =
        tokens.isEmpty() ? QVariant() : QVariant(TForm_Fee_DefineBehoofFormul::fMerge(tokens).join(u'\n'));
    try {
        pSaveFeeTaxLineVersion(vIndexTax, date, list, des, merge);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    pBalloonStatus(1);
    return true;
}

TForm_Fee_FormulaTax::TForm_Fee_FormulaTax(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Fee_FormulaTax"));
    setWindowTitle(QStringLiteral("عوامل محاسباتي فايل ماليات"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    ADO_FormulaTax = new DataSet(this);
    MyEdit_TaxName = new TMyEdit(this);
    MyEdit_TaxName->setObjectName(QStringLiteral("MyEdit_TaxName"));
    MyEdit_TaxName->setMaxLength(30);
    Label_Note = new QLabel(this);
    Label_Note->setObjectName(QStringLiteral("Label_Note"));
    Label_Note->setStyleSheet(QStringLiteral("color: red"));
    AclFormula = fAddAction("AclFormula", QStringLiteral("معرفي فرمول"), [this] {
        if (ADO_FormulaTax->isEmpty()) return;
        TForm_Fee_TaxLineFormula editor(ADO_FormulaTax->value(QStringLiteral("IndexTax")).toInt(),
                                        MyEdit_TaxName->text(), this);
        fShowFormModal(editor);
    });
    MyDBGrid_List = fListGrid(ADO_FormulaTax,
                              {{QStringLiteral("IndexTax"), QStringLiteral("رديف")},
                               {QStringLiteral("TaxName"), QStringLiteral("عنوان")},
                               {QStringLiteral("EFormulDesList"), QStringLiteral("فرمول")}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به"), [this] {
        pExportList(this, ADO_FormulaTax, MyDBGrid_List, QStringLiteral("عوامل محاسباتي فايل ماليات"),
                    QStringLiteral("فرمول مالیات"));
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclFormula, AclExportTo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("عـنــوان:"), MyEdit_TaxName);
    fields->addRow(QString(), Label_Note);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_List, 1);
    CADO_FormulaTax();
    setDataSet(ADO_FormulaTax);
    resize(900, 600);
}

TForm_Fee_FormulaTax::~TForm_Fee_FormulaTax()
{
    setDataSet(nullptr);
}

void TForm_Fee_FormulaTax::CADO_FormulaTax()
{
    try {
        pOpenFeeTaxLines(*ADO_FormulaTax);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
}

void TForm_Fee_FormulaTax::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    const bool row = !ADO_FormulaTax->isEmpty();
    MyEdit_TaxName->setText(row ? ADO_FormulaTax->value(QStringLiteral("TaxName")).toString() : QString());
    Label_Note->setText(row && ADO_FormulaTax->value(QStringLiteral("SystemLine")).toInt() == 1
                            ? QStringLiteral("عامل توسط سیستم محاسبه می شود.")
                            : QString());
    AclFormula->setEnabled(row);
}
