#pragma once

// The people of one company detail account (directors, managers, staff, representatives) with their job,
// contacts and passport picture. The picture lives only in the database and in memory: nothing is written
// to any folder.

#include "forms/FormBase.h"

class DataSet;
class QComboBox;
class QLabel;
class TMyDBGrid;
class TMyEdit;

class TForm_Acc_DefineEmployee : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineEmployee(QWidget *parent = nullptr);

    // The company's RecNo and name; called before the form is shown.
    Q_INVOKABLE void pManagerForm(int vParamRecNo, const QString &vCaption);
    // The people of another kind of company (the budget's), in their table and its view with FullName;
    // called before pManagerForm.
    void pUseTables(const QString &table, const QString &view);
    // Takes the JPEG file as the passport picture of the row in the pane; false (told) when it is none.
    bool fChoosePicture(const QString &path);

    DataSet *ADO_DefineEmployee;
    TMyDBGrid *MyDBGrid_List;
    TMyEdit *MyEdit_NameEmployee;
    TMyEdit *MyEdit_FamilyEmployee;
    TMyEdit *MyEdit_NationalCode;
    TMyEdit *MyEdit_Job;
    TMyEdit *MyEdit_Tel;
    TMyEdit *MyEdit_Mobile;
    TMyEdit *MyEdit_Email;
    TMyEdit *MyEdit_PassportCode;
    QComboBox *ComboBox_Job;
    QLabel *Image_Passport;
    QAction *AclSelectPicture;

    int vRefRecNo = 0;
    int vRecNo = 0;
    QString vTable = QStringLiteral("Tbl_Acc_DefineEmployee");
    QString vView = QStringLiteral("View_Acc_DefineEmployee");

protected:
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pReadList() override;

private:
    void pJobChanged();
    void pShowPicture();

    QByteArray vPicture;         // the picture shown
    bool vPictureChosen = false; // chosen since the row was shown: a save writes it
};

// The companies' advanced search "جستجوي پيشرفته" over their employees: the dialog of the employees'
// fields, filled with the (column, text) pairs of filter and giving them back; false when cancelled.
bool fEmployeeSearchDialog(QWidget *parent, QList<QPair<QString, QString>> &filter);
