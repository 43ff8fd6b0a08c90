#include "documents/Unit_Clr_ListDocBase.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocuments.h"
#include "documents/Unit_Clr_DocumentBases.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Clr_Quantity.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The open rows of the base kind for the owner's document, through the one function that says what is left.
const QString OpenRows = QStringLiteral("Clr.Fun_DebrisDocument(?, ?, ?, ?, ?, ?, ?)");
} // namespace

TForm_Clr_ListDocBase::TForm_Clr_ListDocBase(TForm_Clr_CellarDocuments *owner) : QDialog(owner), vOwner(owner)
{
    setObjectName(QStringLiteral("Form_Clr_ListDocBase"));
    setWindowTitle(QStringLiteral("ليست اسناد با مبنا"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    AclOk = bar->addAction(QStringLiteral("تاييد"));
    AclOk->setObjectName(QStringLiteral("AclOk"));
    AclExit = bar->addAction(QStringLiteral("خروج"));
    AclExit->setObjectName(QStringLiteral("AclExit"));
    AclExit->setShortcut(Qt::Key_Escape);
    layout->addWidget(bar);
    auto *top = new QHBoxLayout;
    RadioGroup_Base = new QGroupBox(QStringLiteral(" نوع سند مبنا "), this);
    RadioGroup_Base->setLayout(new QHBoxLayout);
    vBaseButtons = new QButtonGroup(this);
    top->addWidget(RadioGroup_Base);
    CheckBox_AllRecord = new QCheckBox(QStringLiteral("نمايش همه اسناد"), this);
    top->addWidget(CheckBox_AllRecord);
    top->addStretch();
    layout->addLayout(top);
    MyDBGrid_HeadDocument = fListGrid(&ADO_HeadDocument,
                                      {{QStringLiteral("DocumentNo"), QStringLiteral("شماره")},
                                       {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                                       {QStringLiteral("NameCellar"), QStringLiteral("عنوان انبار")},
                                       {QStringLiteral("NameFormal"), QStringLiteral("طرف مقابل")}},
                                      this);
    layout->addWidget(MyDBGrid_HeadDocument, 1);
    Label_EmptyReason = new QLabel(this);
    Label_EmptyReason->setObjectName(QStringLiteral("Label_EmptyReason"));
    Label_EmptyReason->setWordWrap(true);
    Label_EmptyReason->hide();
    layout->addWidget(Label_EmptyReason);
    MyDBGrid_DetailDocument = fListGrid(&ADO_DetailDocument,
                                        {{QStringLiteral("BarCode"), QStringLiteral("بارکد")},
                                         {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                         {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
                                         {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
                                         {QStringLiteral("Debris"), QStringLiteral("مقدار")},
                                         {QStringLiteral("DNameFormal"), QStringLiteral("طرف مقابل")},
                                         {QStringLiteral("Des"), QStringLiteral("توضيحات")}},
                                        this);
    layout->addWidget(MyDBGrid_DetailDocument, 1);
    resize(900, 560);

    connect(vBaseButtons, &QButtonGroup::idClicked, this, [this] { CADO_HeadDocument(); });
    connect(CheckBox_AllRecord, &QCheckBox::toggled, this, [this] { CADO_HeadDocument(); });
    connect(&ADO_HeadDocument, &DataSet::currentChanged, this, [this] { CADO_DetailDocument(); });
    connect(AclOk, &QAction::triggered, this, &TForm_Clr_ListDocBase::AclOkExecute);
    connect(MyDBGrid_HeadDocument, &QAbstractItemView::doubleClicked, this, [this] {
        if (AclOk->isEnabled()) AclOkExecute();
    });
    connect(AclExit, &QAction::triggered, this, &QDialog::reject);
}

bool TForm_Clr_ListDocBase::fErrorRadioGroup()
{
    for (QAbstractButton *button : vBaseButtons->buttons()) {
        vBaseButtons->removeButton(button);
        delete button;
    }
    for (QAbstractButton *owned : vOwner->vBaseButtons->buttons()) {
        const int kind = vOwner->vBaseButtons->id(owned);
        if (kind < 1001 || kind > 1160 || !fWarehouseBase(kind)) continue;
        auto *button = new QRadioButton(owned->text(), RadioGroup_Base);
        vBaseButtons->addButton(button, kind);
        RadioGroup_Base->layout()->addWidget(button);
    }
    const QList<QAbstractButton *> buttons = vBaseButtons->buttons();
    if (!buttons.isEmpty()) buttons.first()->setChecked(true);
    RadioGroup_Base->setFixedWidth(std::max(150, 150 * int(buttons.size())));
    return buttons.isEmpty();
}

int TForm_Clr_ListDocBase::fBaseKind() const
{
    return vBaseButtons->checkedId();
}

void TForm_Clr_ListDocBase::pManagerForm()
{
    AclOk->setEnabled(vOwner->fEditing() && !vOwner->fLockBox());
    CheckBox_AllRecord->setChecked(false);
    CheckBox_AllRecord->setVisible(!vOwner->MyEdit_NameFormal->text().isEmpty());
    CADO_HeadDocument();
}

void TForm_Clr_ListDocBase::CADO_HeadDocument()
{
    // One line per document with rows still open for the owner's document.
    const bool formal = !CheckBox_AllRecord->isChecked() && !vOwner->MyEdit_NameFormal->text().isEmpty();
    try {
        ADO_HeadDocument.close();
        ADO_HeadDocument.setSql(
            QStringLiteral(
                "SELECT RecNo, DocumentNo, DocumentDate, min(CodeCellar) AS CodeCellar, min(NameCellar) AS "
                "NameCellar, min(DCodeFormal) AS CodeFormal, min(DNameFormal) AS NameFormal FROM ") +
                OpenRows +
                // A waste issue of which any row has been received back is taken no further.
                QStringLiteral(
                    " o WHERE o.Debris > 0 AND NOT (o.IndexDocument = 1129 AND EXISTS (SELECT 1 FROM "
                    "Tbl_Clr_DetailDocument r JOIN Tbl_Clr_DetailDocument b ON b.Company = r.Company AND "
                    "b.DRecNo = r.RecNoAdvert WHERE r.IndexAdvert = 1129 AND r.DIndexDocument = 1011 AND "
                    "b.RefRecNo = o.RecNo)) GROUP BY o.RecNo, o.DocumentNo, o.DocumentDate ORDER BY "
                    "o.DocumentDate, o.DocumentNo"),
            {fBaseKind(), vOwner->vIndexDocument, vOwner->vLockedRecNo, Session.FiscalYearStart,
             vOwner->MyEdit_DocumentDate->text(), vOwner->vRNCellar, formal ? vOwner->vRNFormal : 0});
        ADO_HeadDocument.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    const bool empty = ADO_HeadDocument.isOpen() && ADO_HeadDocument.isEmpty();
    Label_EmptyReason->setText(empty ? vOwner->fNoOpenRowsReason(fBaseKind(), formal) : QString());
    Label_EmptyReason->setVisible(empty);
    CADO_DetailDocument();
}

void TForm_Clr_ListDocBase::CADO_DetailDocument()
{
    ADO_DetailDocument.close();
    if (ADO_HeadDocument.isEmpty()) return;
    const bool formal = !CheckBox_AllRecord->isChecked() && !vOwner->MyEdit_NameFormal->text().isEmpty();
    try {
        ADO_DetailDocument.setSql(
            QStringLiteral("SELECT * FROM ") + OpenRows + QStringLiteral(" WHERE RecNo = ?"),
            {fBaseKind(), vOwner->vIndexDocument, vOwner->vLockedRecNo, Session.FiscalYearStart,
             vOwner->MyEdit_DocumentDate->text(), vOwner->vRNCellar, formal ? vOwner->vRNFormal : 0,
             ADO_HeadDocument.value(QStringLiteral("RecNo"))});
        ADO_DetailDocument.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Clr_ListDocBase::AclOkExecute()
{
    if (ADO_HeadDocument.isEmpty() || !AclOk->isEnabled()) return;
    const int base = fBaseKind();
    QList<QVariantMap> rows;
    const QStringList fields = ADO_DetailDocument.fieldNames();
    for (int row = 0; row < ADO_DetailDocument.recordCount(); ++row) {
        QVariantMap line;
        for (const QString &field : fields)
            line.insert(field.toLower(), ADO_DetailDocument.valueAt(row, field));
        if (fQuantityFromText(line.value(QStringLiteral("debris")).toString()) <= Decimal()) continue;
        rows << line;
    }
    vOwner->pSetBase(base);
    if (vOwner->ADO_Exportation.isEmpty()) vOwner->pAppendRow();
    vOwner->pAddBaseRows(base, rows);
    accept();
}
