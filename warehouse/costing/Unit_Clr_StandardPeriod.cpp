#include "costing/Unit_Clr_StandardPeriod.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "costing/Unit_Clr_StandardPeriodData.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_SolarDate.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>
#include <QToolBar>

QString fPeriodCaption(int period)
{
    ClrPeriodFigures figures;
    if (!fClrPeriodFigures(period, &figures)) return QString();
    const QString stars = QStringLiteral(" *** ");
    return figures.name + stars + QStringLiteral("تعداد ماه های کاری:") + figures.months + stars +
           QStringLiteral("تعداد روز های کاری:") + figures.workDays + stars +
           QStringLiteral("تعداد روز های تعطیل:") + figures.holidays;
}

TForm_Clr_StandardPeriod::TForm_Clr_StandardPeriod(QWidget *parent)
    : TForm_Clr_List({"Form_Clr_StandardPeriod", QStringLiteral("دوره هاي استاندارد"),
                      QStringLiteral("Tbl_Clr_StandardPeriod"), 1316, 1317, 1318, QString(), false},
                     parent)
{
    vInUseBlocksEdit = true;
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setMaxLength(50);
    MyEdit_StartDate = new TMyEdit(this);
    MyEdit_StartDate->SetEditMode(edShamsiDate);
    MyEdit_EndDate = new TMyEdit(this);
    MyEdit_EndDate->SetEditMode(edShamsiDate);
    CheckBox_IsActive = new QCheckBox(QStringLiteral("دوره فعال"), this);
    vFieldsLayout->addRow(QStringLiteral("عنوان دوره :"), MyEdit_Name);
    vFieldsLayout->addRow(QStringLiteral("تاريخ شروع :"), MyEdit_StartDate);
    vFieldsLayout->addRow(QStringLiteral("تاريخ پايان :"), MyEdit_EndDate);
    vFieldsLayout->addRow(QString(), CheckBox_IsActive);
    vFields.bindText(MyEdit_Name, QStringLiteral("Name"));
    vFields.bindText(MyEdit_StartDate, QStringLiteral("StartDate"));
    vFields.bindText(MyEdit_EndDate, QStringLiteral("EndDate"));
    vFields.bindSwitch(CheckBox_IsActive, QStringLiteral("IsActive"), true);
    // The calendar window is cost accounting's, offered only where that module is there.
    if (Registry::fHasHook(QStringLiteral("TForm_Cos_Calender.pShowPeriod")))
        vToolBar->addAction(fAddAction("AclCalender", QStringLiteral(" تقویم دوره "), [this] {
            if (fRecNo() > 0)
                Registry::fCallHook(QStringLiteral("TForm_Cos_Calender.pShowPeriod"),
                                    {QVariant::fromValue<QObject *>(this), fRecNo()});
            AclSearchExecute();
        }));
    vToolBar->addAction(AclExit);
    // Each period with the version its save sends back (fEditVersion).
    const SqlStatement rows = fClrStandardPeriodRows();
    pOpenList(rows.sql, rows.values);
    pAddGrid({{QStringLiteral("Name"), QStringLiteral("دوره عنوان")},
              {QStringLiteral("StartDate"), QStringLiteral("تاريخ شروع")},
              {QStringLiteral("EndDate"), QStringLiteral("تاريخ پايان")}});
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    Label_Period = new QLabel(StatusBar);
    Label_Period->setObjectName(QStringLiteral("Label_Period"));
    StatusBar->addWidget(Label_Period, 1);
    layout()->addWidget(StatusBar);
    AclSearchExecute();
}

void TForm_Clr_StandardPeriod::AclSearchExecute()
{
    TForm_Clr_List::AclSearchExecute();
    if (!Label_Period) return;
    QString caption;
    if (fRecNo() > 0) try {
            caption = fPeriodCaption(fRecNo());
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
    Label_Period->setText(caption);
}

void TForm_Clr_StandardPeriod::showEvent(QShowEvent *event)
{
    TForm_Clr_List::showEvent(event);
    // Opened from the costing menus the same periods are those of cost calculation.
    if (property("vTypeForm").toInt() == 2) setWindowTitle(QStringLiteral("دوره هاي محاسبه بها"));
}

bool TForm_Clr_StandardPeriod::fErrorInsert()
{
    const QString start = MyEdit_StartDate->text();
    const QString end = MyEdit_EndDate->text();
    QWidget *focus = nullptr;
    if (MyEdit_Name->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان دوره"));
        focus = MyEdit_Name;
    } else if (!fValidSolarDate(start)) {
        pMsgEnter(QStringLiteral("تاريخ شروع"));
        focus = MyEdit_StartDate;
    } else if (!fValidSolarDate(end)) {
        pMsgEnter(QStringLiteral("تاريخ پايان"));
        focus = MyEdit_EndDate;
    } else if (start > end) {
        pMsgError(QStringLiteral("تاریخ شروع نمی تواند بزرگتر از تاریخ پایان باشد."));
        focus = MyEdit_StartDate;
    } else if (start < Session.FiscalYearStart) {
        pMsgError(QStringLiteral("تاریخ شروع نمی تواند کوچکتر از سال مالی باشد"));
        focus = MyEdit_StartDate;
    } else if (end > Session.FiscalYearEnd) {
        pMsgError(QStringLiteral("تاریخ پایان نمی تواند بزرگتر از سال مالی باشد."));
        focus = MyEdit_EndDate;
    } else {
        // The overlap is checked by the save under the company's lock.
        return false;
    }
    fSetFocus(focus);
    return true;
}

bool TForm_Clr_StandardPeriod::fInUse()
{
    if (!fClrStandardPeriodInUse(fRecNo())) return false;
    pMsgError(QStringLiteral("از دوره انتخابی استفاده شده است."));
    return true;
}

void TForm_Clr_StandardPeriod::pSave()
{
    vSavedRecNo =
        fClrSaveStandardPeriod(vNew ? 0 : fRecNo(), MyEdit_Name->text(), MyEdit_StartDate->text(),
                               MyEdit_EndDate->text(), CheckBox_IsActive->isChecked(), fEditVersion());
}

void TForm_Clr_StandardPeriod::pDelete()
{
    pClrDeleteStandardPeriod(fRecNo());
}

QVariantList TForm_Clr_StandardPeriod::fSavedKey() const
{
    return {vSavedRecNo};
}
