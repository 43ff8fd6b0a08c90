#include "costing/Unit_Clr_CostRate.h"

#include "Unit_Clr_ExcelImport.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "costing/Unit_Clr_ConfirmPriceCellar.h"
#include "costing/Unit_Clr_StandardRate.h"
#include "costing/Unit_Clr_StandardRateData.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolBar>
#include <QVBoxLayout>

bool fCostTransferSucceeded(const QString &code)
{
    const QString text = code.trimmed();
    if (text.isEmpty()) return true;
    bool number = false;
    const double value = text.toDouble(&number);
    return number && value < 10;
}

TForm_Clr_CostRate::TForm_Clr_CostRate(int family, QWidget *parent)
    : TForm_Clr_RateForm(
          family == 1 ? 1398 : 1399, family == 1 ? QStringLiteral("دوره :") : QStringLiteral("دوره مالی:"),
          family == 1 ? QStringLiteral("Rep_Clr_StandardRate") : QStringLiteral("Rep_Clr_RealRate"), parent),
      vFamily(family)
{
    const bool actual = vFamily == 1;
    setObjectName(actual ? QStringLiteral("Form_Clr_ActualRate") : QStringLiteral("Form_Clr_RealRate"));
    setWindowTitle(actual ? QStringLiteral("نرخ بهای تمام شده واقعی")
                          : QStringLiteral("نرخ واقعي رسید محصولات"));
    if (!actual) vExportTitle = QStringLiteral("نرخ  واقعی محصول");
    QHBoxLayout *top = vTop;
    if (actual) {
        top->addSpacing(20);
        top->addWidget(new QLabel(QStringLiteral("نوع موجودی:"), this));
        MyEdit_Kind = new QLineEdit(this);
        MyEdit_Kind->setObjectName(QStringLiteral("MyEdit_Kind"));
        MyEdit_Kind->setReadOnly(true);
        MyEdit_Kind->setMaximumWidth(180);
        top->addWidget(MyEdit_Kind);
        BitBtnSelectPeriod = new QPushButton(QStringLiteral("..."), this);
        BitBtnSelectPeriod->setObjectName(QStringLiteral("BitBtnSelectPeriod"));
        BitBtnSelectPeriod->setFixedWidth(36);
        top->addWidget(BitBtnSelectPeriod);
        CheckBox_Select = new QCheckBox(QStringLiteral("انتخاب کلی"), this);
        CheckBox_Select->setObjectName(QStringLiteral("CheckBox_Select"));
        top->addWidget(CheckBox_Select);
    } else {
        Button1 = new QPushButton(QStringLiteral("انتقال نرخ از سيستم بهاي تمام شده"), this);
        Button1->setObjectName(QStringLiteral("Button1"));
        Button1->setAutoDefault(false);
        top->addSpacing(20);
        top->addWidget(Button1);
        connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    }
    top->addStretch();
    QList<QPair<QString, QString>> columns{{QStringLiteral("Mark"), QStringLiteral("انتخاب")}};
    if (actual)
        columns << QPair<QString, QString>{QStringLiteral("NameCostCenter"), QStringLiteral("نوع موجودی")}
                << QPair<QString, QString>{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")}
                << QPair<QString, QString>{QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")};
    else
        columns << QPair<QString, QString>{QStringLiteral("NameCostCenter"), QStringLiteral("مرکز مسئولیت")}
                << QPair<QString, QString>{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")}
                << QPair<QString, QString>{QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")}
                << QPair<QString, QString>{QStringLiteral("MethodsCode"), QStringLiteral("روش ساخت")};
    columns << QPair<QString, QString>{QStringLiteral("NameScruple"), QStringLiteral("واحدسنجش اصلی")}
            << QPair<QString, QString>{QStringLiteral("NameFormal"), QStringLiteral("واحد سنجش فرعي")}
            << QPair<QString, QString>{QStringLiteral("NameReceipt"), QStringLiteral("روش قيمت گذاري")};
    if (actual)
        columns << QPair<QString, QString>{QStringLiteral("Value"), QStringLiteral("نرخ واقعی(اصلي)")}
                << QPair<QString, QString>{QStringLiteral("ValueTotal"), QStringLiteral("نرخ واقعی (فرعي)")};
    else
        columns << QPair<QString, QString>{QStringLiteral("Value"), QStringLiteral("نرخ واحد اصلي")}
                << QPair<QString, QString>{QStringLiteral("ValueTotal"), QStringLiteral("نرخ واحد فرعي")};
    vRateColumn = int(columns.size()) - 2;
    pAttachGrid(fTickGrid(ADO_Exportation, QStringLiteral("MyDBGrid_Exportation"), columns, this),
                {ComboBox_Rate});
    MyDBGrid_Exportation->SetShowFilterBar(true);
    for (int i = vRateColumn; i < MyDBGrid_Exportation->Columns().Count(); ++i)
        MyDBGrid_Exportation->Columns().Items(i)->SetUseSaparator(true);
    // Widths that keep every column in sight on a small screen beside the warehouse list.
    const QHash<QString, int> widths{
        {QStringLiteral("Mark"), 45},        {QStringLiteral("NameCostCenter"), 95},
        {QStringLiteral("CodeObject"), 70},  {QStringLiteral("NameObject"), 150},
        {QStringLiteral("MethodsCode"), 60}, {QStringLiteral("NameReceipt"), 90}};
    for (int i = 0; i < MyDBGrid_Exportation->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_Exportation->Columns().Items(i);
        column->SetWidth(widths.value(column->FieldName(), 85));
    }
    auto *middle = new QHBoxLayout;
    middle->addWidget(MyDBGrid_Exportation, 3);
    if (actual) {
        auto *side = new QVBoxLayout;
        side->addWidget(new QLabel(QStringLiteral("لیست انبار ها"), this));
        ADO_Cellar = new DataSet(this);
        ADO_Cellar->setCachedUpdates(true);
        MyDBGrid_TypeMoein = fTickGrid(ADO_Cellar, QStringLiteral("MyDBGrid_TypeMoein"),
                                       {{QStringLiteral("Election"), QStringLiteral("انتخاب")},
                                        {QStringLiteral("CodeCellar"), QStringLiteral("کد")},
                                        {QStringLiteral("NameCellar"), QStringLiteral("عنوان")}},
                                       this);
        MyDBGrid_TypeMoein->Columns().Items(1)->SetWidth(60);
        MyDBGrid_TypeMoein->Columns().Items(2)->SetWidth(150);
        side->addWidget(MyDBGrid_TypeMoein, 1);
        BitBtnAclSetCellarPrice = new QPushButton(QStringLiteral("انتقال نرخ از سيستم بهاي تمام شده"), this);
        BitBtnAclSetCellarPrice->setObjectName(QStringLiteral("BitBtnAclSetCellarPrice"));
        BitBtn1 = new QPushButton(QStringLiteral("حذف نرخ وارد شده از سیستم بهای تمام شده"), this);
        BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
        BitBtn2 = new QPushButton(QStringLiteral("قیمت گذاری اسناد نوع موجودی انتخابی"), this);
        BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
        BitBtn3 = new QPushButton(QStringLiteral("برگشت از قیمت گذاری اسناد نوع موجودی انتخابی"), this);
        BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
        int mode = 1;
        // Enter in a cell must not press a button of the dialog.
        BitBtnSelectPeriod->setAutoDefault(false);
        for (QPushButton *button : {BitBtnAclSetCellarPrice, BitBtn1, BitBtn2, BitBtn3}) {
            button->setAutoDefault(false);
            side->addWidget(button);
            connect(button, &QPushButton::clicked, this, [this, mode] { pRunCostMode(mode); });
            ++mode;
        }
        BitBtnAclSetCellarPrice->hide();
        auto *panel = new QWidget(this);
        panel->setLayout(side);
        panel->setFixedWidth(300);
        middle->addWidget(panel);
        connect(BitBtnSelectPeriod, &QPushButton::clicked, this, [this] { BitBtnSelectPeriodClick(); });
        connect(CheckBox_Select, &QCheckBox::clicked, this, [this] { CheckBox_SelectClick(); });
        pSetKind(0, {});
    }
    vLayout->addLayout(middle, 1);
    connect(ComboBox_Rate, &QComboBox::currentIndexChanged, this, [this] { ComboBox_RateChange(); });
    ComboBox_RateChange();
    resize(1300, 680);
    setWindowState(windowState() | Qt::WindowMaximized);
}

bool TForm_Clr_CostRate::fOtherChange(const QModelIndex &at)
{
    // A mark only stays with the window. A posted row names its whole width, not the mark's column: the
    // mark changed when it no longer agrees with the marks kept.
    const int key = ADO_Exportation->valueAt(at.row(), QStringLiteral("DRecNo")).toInt();
    const bool marked = ADO_Exportation->valueAt(at.row(), QStringLiteral("Mark")).toInt() != 0;
    if (marked == vMarked.contains(key)) return false;
    if (marked)
        vMarked.insert(key);
    else
        vMarked.remove(key);
    return true;
}

QList<int> TForm_Clr_CostRate::fMarkedRates() const
{
    QList<int> keys(vMarked.cbegin(), vMarked.cend());
    std::sort(keys.begin(), keys.end());
    return keys;
}

QList<int> TForm_Clr_CostRate::fTickedCellars() const
{
    QList<int> keys;
    if (!ADO_Cellar || !ADO_Cellar->isOpen()) return keys;
    for (int row = 0; row < ADO_Cellar->recordCount(); ++row)
        if (ADO_Cellar->valueAt(row, QStringLiteral("Election")).toInt() != 0)
            keys << ADO_Cellar->valueAt(row, QStringLiteral("RNCellar")).toInt();
    return keys;
}

void TForm_Clr_CostRate::ComboBox_RateChange()
{
    pShowPeriodDates();
    vMarked.clear();
    try {
        if (fRNPeriod() > 0) pClrConfirmCostRates(vFamily, fRNPeriod());
    } catch (const SqlError &error) {
        pMsgServerRefusal(error);
    }
    pReadRates();
}

void TForm_Clr_CostRate::pReadRates()
{
    const SqlStatement rates = fClrCostRateRows(vFamily, fRNPeriod(), vkind, fMarkedRates());
    ADO_Exportation->setSql(rates.sql, rates.values);
    pReopen();
}

void TForm_Clr_CostRate::pSetEditing(bool editing)
{
    // The mark can always be clicked; the rates only while editing.
    for (int i = vRateColumn; i < MyDBGrid_Exportation->Columns().Count(); ++i)
        MyDBGrid_Exportation->Columns().Items(i)->SetReadOnly(!editing);
    AclImportFromExcel->setEnabled(!editing);
}

void TForm_Clr_CostRate::pSaveRates(const QVariant &key, const QString &value, const QString &total)
{
    pClrSaveCostRate(vFamily, key, value, total);
}

void TForm_Clr_CostRate::pRemoveItem(const QVariant &object)
{
    pClrRemoveCostRateItem(vFamily, fRNPeriod(), object);
}

void TForm_Clr_CostRate::AclImportFromExcelExecute()
{
    if (fAccessDenied(QStringLiteral("ورودي از اکسل"), vFamily == 1 ? 1398 : 1399)) return;
    ClrExcelImport::Columns columns{{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                    {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")}};
    if (vFamily == 2) columns.append({QStringLiteral("Unused"), QString()});
    columns.append({QStringLiteral("PriActualRate"),
                    vFamily == 1 ? QStringLiteral("واقعی اصلی") : QStringLiteral("نرخ واحد اصلي")});
    columns.append({QStringLiteral("ForActualRate"),
                    vFamily == 1 ? QStringLiteral("واقعی فرعی") : QStringLiteral("نرخ واحد فرعي")});
    const int period = fRNPeriod();
    const int family = vFamily;
    ClrExcelImport::fRun(
        this, columns,
        vFamily == 1 ? QStringLiteral("نرخ استاندارد و واقعی") : QStringLiteral("نرخ  واقعی محصول"),
        [period, family](const QList<QVariantMap> &rows) {
            return fClrImportCostRates(family, period, rows);
        },
        vFamily == 1 ? 4 : 5, QString(),
        [family] {
            // The actual rates' workbook: titles in the third row, four columns.
            if (family == 1)
                fRateGuide(3,
                           {QStringLiteral("کد کالا"), QStringLiteral("عنوان کالا"),
                            QStringLiteral("واقعی اصلی"), QStringLiteral("واقعی فرعی")},
                           QStringLiteral("ActualRate.txt"));
        },
        ClrExcelImport::fRateTexts());
    pReadRates();
}

void TForm_Clr_CostRate::pSetKind(int kind, const QString &name)
{
    vkind = kind;
    MyEdit_Kind->setText(name);
    BitBtnAclSetCellarPrice->setVisible(kind > 0);
    if (kind > 0 || !ADO_Cellar->isOpen()) {
        const SqlStatement cellars = fClrKindCellarRows(kind);
        ADO_Cellar->setSql(cellars.sql, cellars.values);
        ADO_Cellar->close();
        ADO_Cellar->open();
    }
    if (ADO_Exportation->isOpen()) pReadRates();
}

void TForm_Clr_CostRate::Button1Click()
{
    if (fRNPeriod() == 0 || fAccessDenied(QStringLiteral("ويرايش"), 1399)) return;
    try {
        pClrRealRateFromCosts(fRNPeriod(), fMarkedRates());
    } catch (const SqlError &error) {
        pMsgServerRefusal(error);
    }
    pReadRates();
}

void TForm_Clr_CostRate::BitBtnSelectPeriodClick()
{
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("Tbl_Clr_DefineCellarKind"), QStringLiteral("انواع موجودی"),
                  QStringLiteral("RecNo"), QStringLiteral("ردیف"), QStringLiteral("NameKind"),
                  QStringLiteral("عنوان"), fClrRateKindsCondition(), false);
    const QList<int> chosen = list.exec() == QDialog::Accepted ? list.fChosenRecNos() : QList<int>();
    if (chosen.isEmpty()) {
        // Leaving without a choice clears the kind and keeps the warehouses listed.
        vkind = 0;
        MyEdit_Kind->clear();
        pReadRates();
        return;
    }
    list.ADO_MultiList->setRecNo(chosen.first());
    pSetKind(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt(),
             list.ADO_MultiList->value(QStringLiteral("NameKind")).toString());
}

void TForm_Clr_CostRate::CheckBox_SelectClick()
{
    vMarked.clear();
    if (CheckBox_Select->isChecked())
        for (int row = 0; row < ADO_Exportation->recordCount(); ++row)
            vMarked.insert(ADO_Exportation->valueAt(row, QStringLiteral("DRecNo")).toInt());
    pReadRates();
}

bool TForm_Clr_CostRate::pRunCostMode(int mode, bool ask)
{
    if (fAccessDenied(QStringLiteral("ويرايش"), 1398)) return false;
    if ((mode != 2) && vkind <= 0) {
        pMsgEnter(QStringLiteral("نوع موجودی"));
        return false;
    }
    if (mode >= 3 && fTickedCellars().isEmpty()) {
        pMsgEnter(mode == 3 ? QStringLiteral("نوع موجودی") : QStringLiteral("انبار"));
        return false;
    }
    if (ask && (mode == 2 || mode == 4) && fMsgYesNo(QStringLiteral("آيا اطلاعات حذف شود؟")) != mrYes)
        return false;
    bool done = false;
    try {
        const QJsonObject outcome =
            QJsonDocument::fromJson(
                fClrActualPriceFromCosts(mode, fRNPeriod(), vkind, fTickedCellars(), fMarkedRates()).toUtf8())
                .object();
        done = fCostTransferSucceeded(outcome.value(QStringLiteral("AdvertNo")).toString());
        if (!done) {
            QStringList lines{QStringLiteral("لیست فعالیت ها و محصولات مشکل دار")};
            for (const QJsonValue &problem : outcome.value(QStringLiteral("Problems")).toArray())
                lines << QStringLiteral("%1 - %2 - %3")
                             .arg(problem[QStringLiteral("TypeError")].toString(),
                                  problem[QStringLiteral("Code")].toString(),
                                  problem[QStringLiteral("Name")].toString());
            Form_MyMsgDialog()->MyDialog(
                {}, QStringLiteral("انتقال انجام نشد"), lines.join(QStringLiteral("\r\n")),
                QString::number(Session.UserCode), QString::number(Session.CompanyCode), TypeAlarm::msgError,
                TypeBtn::BtnOk | TypeBtn::BtnMore, false);
        } else if (mode == 1) {
            pMsgInfo(QStringLiteral("انتقال انجام شد"));
        } else if (mode >= 3) {
            pMsgInfo(QStringLiteral("عملیات با موفقیت انجام شد"));
        }
    } catch (const SqlError &error) {
        pMsgServerRefusal(error);
    }
    pReadRates();
    return done;
}
