#include "personnel/Unit_Fee_DocChanges.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_MyMsgDialog.h"
#include "personnel/Unit_Fee_DocChangesData.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QFormLayout>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>

TMyDBGrid *fModificationsGrid(DataSet *modifications, QWidget *parent)
{
    TMyDBGrid *grid = fListGrid(modifications,
                                {{QStringLiteral("BehoofCode"), QStringLiteral("کد عامل")},
                                 {QStringLiteral("BaseDate"), QStringLiteral("تاريخ اجراء")},
                                 {QStringLiteral("FarsiBehoof"), QStringLiteral("عامل حکمي تغيير يافته")},
                                 {QStringLiteral("Val"), QStringLiteral("مقدار")}},
                                parent);
    grid->setObjectName(QStringLiteral("MyDBGrid_Modifications"));
    return grid;
}

TMyEdit *fBaseDateView(TFormBase *form, TMyDBGrid *grid, const std::function<void()> &refresh)
{
    form->setLayoutDirection(Qt::RightToLeft);
    auto *date = new TMyEdit(form);
    date->setObjectName(QStringLiteral("MyEdit_BaseDate"));
    date->SetEditMode(edShamsiDate);
    auto *toolBar = new QToolBar(form);
    toolBar->addAction(form->AclExit);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("تاریخ مبنا:"), date);
    auto *layout = new QVBoxLayout(form);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(grid, 1);
    QObject::connect(date, &QLineEdit::textChanged, form, refresh);
    return date;
}

bool fWholeDate(const TMyEdit *edit)
{
    static const QRegularExpression whole(QStringLiteral("^[0-9]{4}/[0-9]{2}/[0-9]{2}$"));
    return whole.match(edit->text().trimmed()).hasMatch();
}

TForm_Fee_DocChanges::TForm_Fee_DocChanges(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Fee_DocChanges"));
    setWindowTitle(QStringLiteral("تغييرات پرونده پرسنل"));
    ADO_FiatModification = new DataSet(this);
    MyDBGrid_Modifications = fModificationsGrid(ADO_FiatModification, this);
    MyEdit_BaseDate = fBaseDateView(this, MyDBGrid_Modifications, [this] { pRefreshChanges(vPersonelCode); });
    resize(720, 480);
}

void TForm_Fee_DocChanges::ShowForm(QWidget *parent, const QString &personelCode)
{
    TForm_Fee_DocChanges form(parent);
    form.vPersonelCode = personelCode;
    form.MyEdit_BaseDate->setText(Session.TodaySolar);
    form.pRefreshChanges(personelCode);
    fShowFormModal(form);
}

void TForm_Fee_DocChanges::pRefreshChanges(const QString &personelCode)
{
    pSetFeeFileChanges(*ADO_FiatModification, personelCode, MyEdit_BaseDate->text().trimmed());
    ADO_FiatModification->close();
    // A date being typed reads nothing: the list waits for a whole date. A failed read is shown, never
    // taken for a file without changes.
    if (!fWholeDate(MyEdit_BaseDate)) return;
    try {
        ADO_FiatModification->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}
