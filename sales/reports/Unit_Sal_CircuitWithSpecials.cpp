#include "reports/Unit_Sal_CircuitWithSpecials.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Sal_CircuitWithSpecialsData.h"
#include "reports/Unit_Sal_GoodsReports.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace {
const QString CircuitTemplate = QStringLiteral("Rep_Clr_ReportInformationObject");
}

TForm_Sal_CircuitWithSpecials::TForm_Sal_CircuitWithSpecials(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_CircuitWithSpecials"));
    setWindowTitle(QStringLiteral("گزارش ویژگی های کالا"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();
    ADO_Special = new DataSet(this);
    Period = new TFiscalPeriod(this, Session.FiscalYearStart, fReportEndDate());
    CheckBox_GroupObject = new QCheckBox(QStringLiteral("گروه کالا:"), this);
    CheckBox_GroupObject->setObjectName(QStringLiteral("CheckBox_GroupObject"));
    DBLCombo_GroupObject = new QComboBox(this);
    DBLCombo_GroupObject->setObjectName(QStringLiteral("DBLCombo_GroupObject"));
    DBLCombo_GroupObject->setEditable(true);
    DBLCombo_GroupObject->setInsertPolicy(QComboBox::NoInsert);
    DBLCombo_GroupObject->setMinimumWidth(260);
    DBLCombo_GroupObject->completer()->setFilterMode(Qt::MatchContains);
    DBLCombo_GroupObject->completer()->setCompletionMode(QCompleter::PopupCompletion);
    DBLCombo_GroupObject->setEnabled(false);
    connect(CheckBox_GroupObject, &QCheckBox::toggled, DBLCombo_GroupObject, &QWidget::setEnabled);

    MyDBGrid_SpecialObject = new TMyDBGrid(this);
    MyDBGrid_SpecialObject->setObjectName(QStringLiteral("MyDBGrid_SpecialObject"));
    MyDBGrid_SpecialObject->setToolTip(QStringLiteral("Ctrl+F جستجو"));
    MyDBGrid_SpecialObject->SetDataSource(ADO_Special);
    MyDBGrid_SpecialObject->SetReadOnly(true);
    MyDBGrid_SpecialObject->SetShowFilterBar(true);
    Label_Footer = new QLabel(this);
    Label_Footer->setObjectName(QStringLiteral("Label_Footer"));
    Edit_Search = new QLineEdit(this);
    Edit_Search->setPlaceholderText(QStringLiteral("جستجو"));
    connect(Edit_Search, &QLineEdit::textEdited, this, [this](const QString &typed) {
        const QString text = SalGoodsReports::fSearchText(typed);
        if (text != typed) {
            Edit_Search->setText(text);
            Edit_Search->setCursorPosition(int(text.size()));
        }
        const QString folded = text.trimmed().toLower();
        if (!ADO_Special->isOpen()) return;
        if (folded.isEmpty()) {
            ADO_Special->clearFilter();
            return;
        }
        ADO_Special->setFilter([folded](const QVariantList &row) {
            for (const QVariant &value : row)
                if (SalGoodsReports::fSearchText(value.toString()).toLower().contains(folded)) return true;
            return false;
        });
    });

    QAction *apply = fAddAction(
        "AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { AclApplicatorFilterExecute(); },
        Qt::Key_F5);
    auto print = [this](int mode) {
        // Each item, then one row per special value it has, titled by its column.
        QVariantList values;
        const QString call = fSql(values);
        const SqlStatement print = fSalCircuitWithSpecialsPrint({call, values});
        pReportRows(this, mode, CircuitTemplate, windowTitle(), print.sql, print.values);
    };
    AclPrinting->setText(QStringLiteral("چاپ"));
    connect(AclPrinting, &QAction::triggered, this, [print] { print(1); });
    QAction *preview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [print] { print(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction *design = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [print] { print(3); });
    QAction *exportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به"), [this] {
        pExportList(this, ADO_Special, MyDBGrid_SpecialObject, QStringLiteral("لیست ") + windowTitle(),
                    QStringLiteral("لیست ") + windowTitle());
    });
    exportTo->setToolTip(QStringLiteral("ارسال به اکسل"));
    AclExit->setText(QStringLiteral("خروج"));
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions({apply, AclPrinting, preview, design, exportTo, AclExit});

    auto *search = new QGroupBox(QStringLiteral("محدوده جستجو:"), this);
    auto *searchLayout = new QHBoxLayout(search);
    searchLayout->addLayout(Period->fLayout(search));
    auto *group = new QHBoxLayout;
    group->addWidget(CheckBox_GroupObject);
    group->addWidget(DBLCombo_GroupObject, 1);
    searchLayout->addLayout(group);
    searchLayout->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Edit_Search, 1);
    bottom->addWidget(Label_Footer, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(search);
    layout->addWidget(MyDBGrid_SpecialObject, 1);
    layout->addLayout(bottom);
    resize(1250, 660);
    CADO_GroupObject();
}

TForm_Sal_CircuitWithSpecials::~TForm_Sal_CircuitWithSpecials() = default;

void TForm_Sal_CircuitWithSpecials::CADO_GroupObject()
{
    // The groups without a group under them, each with its path.
    DBLCombo_GroupObject->clear();
    try {
        for (const SalGoodsGroup &group : fSalLeafGoodsGroups())
            DBLCombo_GroupObject->addItem(group.code + QStringLiteral(" - ") + group.name, group.recNo);
    } catch (const SqlError &) {
        // The chooser stays empty; the report then runs over all groups.
    }
    DBLCombo_GroupObject->setCurrentIndex(DBLCombo_GroupObject->count() > 0 ? 0 : -1);
}

QString TForm_Sal_CircuitWithSpecials::vRefGroup() const
{
    if (!CheckBox_GroupObject->isChecked()) return QStringLiteral("0");
    const QVariant key = DBLCombo_GroupObject->currentData();
    return key.isValid() ? key.toString() : QStringLiteral("0");
}

QString TForm_Sal_CircuitWithSpecials::fSql(QVariantList &values) const
{
    const SqlStatement rows = fSalCircuitWithSpecialsRows(Period->fStart(), Period->fEnd(), vRefGroup().toInt());
    values = rows.values;
    return rows.sql;
}

void TForm_Sal_CircuitWithSpecials::AclApplicatorFilterExecute()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QVariantList values;
    const QString call = fSql(values);
    const QStringList own =
        SalGoodsReports::fOpenSpecialRows(ADO_Special, MyDBGrid_SpecialObject, call, values, 90);
    pFooter(own);
    QApplication::restoreOverrideCursor();
}

void TForm_Sal_CircuitWithSpecials::pFooter(const QStringList &own)
{
    // The first column's rows counted, every numeric column after the second summed.
    QStringList parts;
    if (ADO_Special->isOpen() && !own.isEmpty()) {
        parts << QStringLiteral("تعداد: %1").arg(ADO_Special->recordCount());
        auto &columns = MyDBGrid_SpecialObject->Columns();
        for (int i = 2; i < own.size(); ++i) {
            const int field = ADO_Special->fieldIndex(own[i]);
            if (field < 0 || (ADO_Special->fieldKind(field) != DataSet::FieldKind::Number &&
                              ADO_Special->fieldKind(field) != DataSet::FieldKind::Integer))
                continue;
            double sum = 0;
            for (int row = 0; row < ADO_Special->recordCount(); ++row)
                sum += ADO_Special->valueAt(row, own[i]).toDouble();
            columns.Items(i)->SetUseSaparator(true);
            parts << QStringLiteral("%1: %2").arg(columns.Items(i)->Title().Caption(), fFormatNumber(sum));
        }
    }
    Label_Footer->setText(parts.join(QStringLiteral("   ")));
}
