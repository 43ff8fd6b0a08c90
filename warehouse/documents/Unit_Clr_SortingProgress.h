#pragma once

// Renumbering of warehouse documents: every document of one kind in one warehouse of the current fiscal
// year gets its number again in date order, by the server in one transaction under the numbering lock.

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class TMyEdit;

class TForm_Clr_SortingProgress : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_SortingProgress(QWidget *parent = nullptr);

    // The kinds that occur among the company's documents of the year, by their names.
    QComboBox *ComboBox_Kind;
    TMyEdit *MyEdit_NameCellar;
    QAction *AclSelectCellar;
    QLabel *Label_Message;
    QPushButton *Button_Confirm;
    QAction *AclSort;
    QAction *AclExit;
    // The chosen warehouse's key.
    int vRNCellar = 0;

    void AclSortExecute();
    void AclSelectCellarExecute();

private:
    // Ends a run: the text on the message line (red, or green for a success) and the button that clears it.
    void pStop(const QString &text, bool success = false);
};
