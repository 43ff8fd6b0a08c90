#include "posting/Unit_Clr_DocumentMoein.h"

#include "controls/MyControlExit.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "posting/Unit_Clr_AccountMaps.h"
#include "posting/Unit_Clr_DocumentMoeinData.h"
#include "session/Unit_Main_CheckGrid.h"
#include "stocktaking/Unit_Clr_BarcodeList.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

int fAssignDocuments(const QList<int> &documents, bool ask)
{
    if (documents.isEmpty() ||
        (ask && fMsgYesNo(QStringLiteral("آیا معین گذاری اتوماتیک اعمال شود؟")) != mrYes))
        return 0;
    int assigned = 0;
    for (int document : documents) {
        try {
            if (fClrAssignDocumentMoein(document)) ++assigned;
        } catch (const SqlError &e) {
            pMsgError(e.text);
            return assigned;
        }
    }
    if (!ask) return assigned;
    if (assigned == 0) {
        pMsgError(fNotAssignedReason(documents));
        return 0;
    }
    pMsgInfo(QStringLiteral("معین گذاری اتوماتیک انجام شد"));
    return assigned;
}

QString fNotAssignedReason(const QList<int> &documents)
{
    const ClrMoeinAssignable assignable = fClrMoeinAssignable(documents);
    if (assignable.read && assignable.posted)
        return QStringLiteral("برای این سند، سند حسابداری صادر شده است و معین ردیف های آن تغییر نمی کند.");
    if (assignable.read && assignable.noRule)
        return QStringLiteral("برای این نوع سند معین گذاری اتوماتیک تعریف نشده است؛ معین ردیف ها را در "
                              "«معين گذاري اسناد» وارد کنید.");
    return QStringLiteral("سند یافت نشد.");
}

TForm_Clr_DocumentMoein::TForm_Clr_DocumentMoein(int document, QWidget *parent)
    : QDialog(parent), vRecNo(document)
{
    setObjectName(QStringLiteral("Form_Clr_DocumentMoein"));
    setWindowTitle(parent && !parent->windowTitle().isEmpty()
                       ? QStringLiteral("معين گذاري اسناد (") + parent->windowTitle() + u')'
                       : QStringLiteral("معين گذاري اسناد"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    const auto action = [this, bar](QAction *&into, const char *name, const QString &caption,
                                    const QKeySequence &key, void (TForm_Clr_DocumentMoein::*run)()) {
        into = new QAction(caption, this);
        into->setObjectName(QLatin1String(name));
        into->setShortcut(key);
        addAction(into);
        connect(into, &QAction::triggered, this, run);
        auto *button = fNamedButton(name, caption, this);
        connect(button, &QPushButton::clicked, into, &QAction::trigger);
        connect(into, &QAction::changed, button, [button, into] { button->setEnabled(into->isEnabled()); });
        bar->addWidget(button);
    };
    action(AclEdit, "AclEdit", QStringLiteral("ويرايش"), Qt::Key_F3,
           &TForm_Clr_DocumentMoein::AclEditExecute);
    action(AclOk, "AclOk", QStringLiteral("تاييد"), Qt::Key_F2, &TForm_Clr_DocumentMoein::AclOkExecute);
    action(AclUndo, "AclUndo", QStringLiteral("لغو"), QKeySequence(Qt::CTRL | Qt::Key_Z),
           &TForm_Clr_DocumentMoein::AclUndoExecute);
    action(AclSelectMoein, "BitBtn_SelectMoein", QStringLiteral("انتخاب معين"), Qt::Key_F7,
           &TForm_Clr_DocumentMoein::AclSelectMoeinExecute);
    action(AclAutomatic, "AclAutomatic", QStringLiteral("معين گذاري اتوماتيک"), {},
           &TForm_Clr_DocumentMoein::AclAutomaticExecute);
    bar->addStretch();
    layout->addLayout(bar);
    // The document's header, as its window shows it.
    auto *head = new QGridLayout;
    const ClrMoeinHeader h = fClrMoeinHeader(vRecNo);
    const bool found = h.found;
    if (found) {
        vIndexState = h.state;
        VMoine = h.accountRight;
    }
    const QStringList captions{QStringLiteral("شـمـاره ســـنـد :"),    QStringLiteral("تـاريـــخ سـنــــد :"),
                               QStringLiteral("انبار تحويل گيرنده :"), QStringLiteral("طرف مقابل :"),
                               QStringLiteral("مرکز مسئوليت :"),       QStringLiteral("پروژه :"),
                               QStringLiteral("صادر کننده :"),         QStringLiteral("تاييد کننده :"),
                               QStringLiteral("قيمت گذار :"),          QStringLiteral("وضــعـيـت :")};
    // The counterparty, cost centre and project show where the owner's document window shows them.
    const QHash<int, QString> ownerBoxes{{3, QStringLiteral("MyEdit_CodeFormal")},
                                         {4, QStringLiteral("MyEdit_CodeCostCenter")},
                                         {5, QStringLiteral("MyEdit_CodeProject")}};
    for (int i = 0; i < captions.size(); ++i) {
        auto *caption = new QLabel(captions.at(i), this);
        head->addWidget(caption, i / 5, (i % 5) * 2);
        auto *value = new QLabel(found ? h.texts.at(i) : QString(), this);
        value->setObjectName(QStringLiteral("Label_Head%1").arg(i));
        head->addWidget(value, i / 5, (i % 5) * 2 + 1);
        const QWidget *ownerBox =
            parent && ownerBoxes.contains(i) ? parent->findChild<QWidget *>(ownerBoxes.value(i)) : nullptr;
        if (ownerBox && ownerBox->isHidden()) {
            caption->hide();
            value->hide();
        }
    }
    layout->addLayout(head);
    ADO_Rows = new DataSet(this);
    // The rows are saved by the server's function, never by the data set.
    ADO_Rows->setCachedUpdates(true);
    const SqlStatement rows = fClrMoeinRows(vRecNo);
    ADO_Rows->setSql(rows.sql, rows.values);
    MyDBGrid_Rows = fListGrid(ADO_Rows,
                              {{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                               {QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
                               {QStringLiteral("Rate"), QStringLiteral("نرخ با اصلاحات")},
                               {QStringLiteral("Tot"), QStringLiteral("مبلغ با اصلاحات")},
                               {QStringLiteral("CodeFormal"), QStringLiteral("طرف مقابل")},
                               {QStringLiteral("CodeMoein"), QStringLiteral("کد معين")},
                               {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز هزينه")},
                               {QStringLiteral("CodeProject"), QStringLiteral("کد پروژه")},
                               {QStringLiteral("Des"), QStringLiteral("توضيحات")}},
                              this);
    MyDBGrid_Rows->setObjectName(QStringLiteral("MyDBGrid_Rows"));
    for (int c = 0; c < MyDBGrid_Rows->Columns().Count(); ++c) {
        TColumn *column = MyDBGrid_Rows->Columns().Items(c);
        const bool moein = column->FieldName() == QLatin1String("CodeMoein");
        column->SetReadOnly(!moein);
        if (moein) column->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    }
    connect(MyDBGrid_Rows, &TMyDBGrid::OnEditButtonClick, AclSelectMoein, &QAction::trigger);
    MyDBGrid_Rows->installEventFilter(this);
    layout->addWidget(MyDBGrid_Rows, 1);
    auto *titles = new QGridLayout;
    const QStringList titleCaptions{QStringLiteral("گروه :"),         QStringLiteral("کل :"),
                                    QStringLiteral("معين :"),         QStringLiteral("تفصيلي :"),
                                    QStringLiteral("مرکز مسئوليت :"), QStringLiteral("پروژه :")};
    for (int i = 0; i < titleCaptions.size(); ++i) {
        titles->addWidget(new QLabel(titleCaptions.at(i), this), i / 3, (i % 3) * 2);
        auto *value = new QLabel(this);
        value->setObjectName(QStringLiteral("Label_Title%1").arg(i));
        titles->addWidget(value, i / 3, (i % 3) * 2 + 1, Qt::AlignLeading);
        vRowTitles << value;
    }
    layout->addLayout(titles);
    auto *des = new QHBoxLayout;
    des->addWidget(new QLabel(QStringLiteral("توضيحات"), this));
    MyEdit_Des = new QLineEdit(this);
    MyEdit_Des->setObjectName(QStringLiteral("MyEdit_Des"));
    MyEdit_Des->setMaxLength(150);
    des->addWidget(MyEdit_Des, 1);
    layout->addLayout(des);
    resize(1000, 560);
    (new TMyControlExit(this))->AclOk = AclOk;
    connect(ADO_Rows, &DataSet::currentChanged, this, [this] {
        MyEdit_Des->setText(ADO_Rows->isEmpty() ? QString()
                                                : ADO_Rows->value(QStringLiteral("Des")).toString());
        pShowRowTitles();
    });
    connect(ADO_Rows, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                if (!vSettingMoein && from == to &&
                    from.column() == ADO_Rows->fieldIndex(QStringLiteral("CodeMoein")))
                    pTypedMoein();
            });
    connect(MyEdit_Des, &QLineEdit::editingFinished, this, [this] {
        if (!fEditing() || ADO_Rows->isEmpty() ||
            MyEdit_Des->text() == ADO_Rows->value(QStringLiteral("Des")).toString())
            return;
        ADO_Rows->setValue(QStringLiteral("Des"), MyEdit_Des->text());
        ADO_Rows->post();
    });
    pLoad();
}

bool TForm_Clr_DocumentMoein::fEditing() const
{
    return AclOk->isEnabled();
}

void TForm_Clr_DocumentMoein::pSetEditing(bool editing)
{
    AclOk->setEnabled(editing);
    AclUndo->setEnabled(editing);
    AclSelectMoein->setEnabled(editing);
    AclEdit->setEnabled(!editing && vRecNo > 0);
    AclAutomatic->setEnabled(!editing);
    MyDBGrid_Rows->SetReadOnly(!editing);
    MyDBGrid_Rows->SetOptions(editing
                                  ? (MyDBGrid_Rows->Options() | dgEditing) & ~TDBGridOptions(dgRowSelect)
                                  : (MyDBGrid_Rows->Options() & ~TDBGridOptions(dgEditing)) | dgRowSelect);
    MyEdit_Des->setReadOnly(!editing);
}

void TForm_Clr_DocumentMoein::pLoad()
{
    // The document's version before its rows: the save refuses a document changed since.
    vVersion = fRecordVersion(QStringLiteral("clr.document"), {QString::number(vRecNo)});
    ADO_Rows->close();
    ADO_Rows->open();
    pSetEditing(false);
    pShowRowTitles();
}

void TForm_Clr_DocumentMoein::pShowRowTitles()
{
    QStringList texts(vRowTitles.size());
    if (!ADO_Rows->isEmpty()) {
        const QString code = ADO_Rows->value(QStringLiteral("CodeMoein")).toString();
        const QStringList parents = fClrMoeinParents(fCodePart(code, QStringLiteral("Group")),
                                                     fCodePart(code, QStringLiteral("Total")));
        if (!parents.isEmpty()) {
            texts[0] = parents.at(0);
            texts[1] = parents.at(1);
        }
        texts[2] = ADO_Rows->value(QStringLiteral("NameMoein")).toString();
        texts[3] = ADO_Rows->value(QStringLiteral("NameFormal")).toString();
        texts[4] = ADO_Rows->value(QStringLiteral("NameCostCenter")).toString();
        texts[5] = ADO_Rows->value(QStringLiteral("NameProject")).toString();
    }
    for (int i = 0; i < vRowTitles.size(); ++i)
        vRowTitles.at(i)->setText(texts.at(i));
}

void TForm_Clr_DocumentMoein::AclEditExecute()
{
    if (fEditing() || fAccessDenied(QStringLiteral("ويرايش"), VMoine, vRecNo, true,
                                    QStringLiteral("[dbo].[Tbl_Clr_HeadDocument]")))
        return;
    vIndexState = fClrDocumentState(vRecNo);
    if (vIndexState == 5) {
        pMsgError(QStringLiteral("به علت صدور سند حسابداری امکان تغییر معین ها وجود ندارد."));
        return;
    }
    pSetEditing(true);
    MyDBGrid_Rows->SetSelectedIndex(0);
    MyDBGrid_Rows->setFocus();
}

void TForm_Clr_DocumentMoein::pTypedMoein()
{
    const QString code = ADO_Rows->value(QStringLiteral("CodeMoein")).toString().trimmed();
    ClrMoein moein;
    const bool found = fClrMoeinByCode(code, &moein) && !code.isEmpty();
    const QScopedValueRollback guard(vSettingMoein, true);
    ADO_Rows->setValue(QStringLiteral("RNMoein"), found ? moein.recNo : 0);
    ADO_Rows->setValue(QStringLiteral("CodeMoein"), found ? moein.code : QString());
    ADO_Rows->setValue(QStringLiteral("NameMoein"), found ? moein.name : QString());
    pShowRowTitles();
}

void TForm_Clr_DocumentMoein::AclSelectMoeinExecute()
{
    if (!fEditing() || ADO_Rows->isEmpty()) return;
    const std::optional<ChosenMoein> moein = fPickMoein(this);
    if (!moein || moein->RecNo == 0) return;
    const QScopedValueRollback guard(vSettingMoein, true);
    ADO_Rows->setValue(QStringLiteral("RNMoein"), moein->RecNo);
    ADO_Rows->setValue(QStringLiteral("CodeMoein"), moein->Code);
    ADO_Rows->setValue(QStringLiteral("NameMoein"), moein->Name);
    ADO_Rows->post();
    pShowRowTitles();
}

void TForm_Clr_DocumentMoein::AclOkExecute()
{
    if (!fEditing()) return;
    MyDBGrid_Rows->SetSelectedIndex(0);
    ADO_Rows->checkBrowseMode();
    QJsonArray rows;
    for (int r = 0; r < ADO_Rows->recordCount(); ++r) {
        const QVariant des = ADO_Rows->valueAt(r, QStringLiteral("Des"));
        rows << QJsonObject{
            {QStringLiteral("DRecNo"), ADO_Rows->valueAt(r, QStringLiteral("DRecNo")).toInt()},
            {QStringLiteral("RNMoein"), ADO_Rows->valueAt(r, QStringLiteral("RNMoein")).toInt()},
            {QStringLiteral("AccDes"), des.isNull() ? QJsonValue() : QJsonValue(des.toString())}};
    }
    try {
        pClrSaveDocumentMoein(vRecNo, rows, vVersion);
    } catch (const SqlError &e) {
        // The typed accounts stay, to be corrected or undone.
        pMsgError(e.text);
        return;
    }
    const int row = ADO_Rows->recNo();
    pLoad();
    ADO_Rows->setRecNo(row);
    MyDBGrid_Rows->setFocus();
    if (isVisible()) pBalloonStatus(1);
}

void TForm_Clr_DocumentMoein::AclUndoExecute()
{
    if (fEditing()) pLoad();
}

void TForm_Clr_DocumentMoein::AclAutomaticExecute()
{
    if (fEditing() || fAccessDenied(QStringLiteral("معين گذاري اتوماتيک"), VMoine, vRecNo, true,
                                    QStringLiteral("[dbo].[Tbl_Clr_HeadDocument]")))
        return;
    fAssignDocuments({vRecNo}, true);
    pLoad();
}

bool TForm_Clr_DocumentMoein::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MyDBGrid_Rows && event->type() == QEvent::KeyPress && fEditing() && !ADO_Rows->isEmpty()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pEnterPressed();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm_Clr_DocumentMoein::pEnterPressed()
{
    // Enter writes the typing, then walks the account column: from an account to the next row's, from any
    // other column (or an empty account) to the row's account.
    pCommitGridEditor(MyDBGrid_Rows);
    ADO_Rows->checkBrowseMode();
    const bool onMoein =
        MyDBGrid_Rows->SelectedField().compare(QLatin1String("CodeMoein"), Qt::CaseInsensitive) == 0;
    if (onMoein && !ADO_Rows->value(QStringLiteral("CodeMoein")).toString().isEmpty() &&
        ADO_Rows->recNo() < ADO_Rows->recordCount())
        ADO_Rows->next();
    for (int c = 0; c < MyDBGrid_Rows->Columns().Count(); ++c)
        if (MyDBGrid_Rows->Columns().Items(c)->FieldName() == QLatin1String("CodeMoein"))
            MyDBGrid_Rows->SetSelectedIndex(c);
}

void TForm_Clr_DocumentMoein::reject()
{
    // Escape goes through the close question while the rows are being edited.
    close();
}

void TForm_Clr_DocumentMoein::closeEvent(QCloseEvent *event)
{
    QDialog::reject();
    event->accept();
}
