#pragma once
// The repair of a mobile number's area: the user names a mobile number and the area code it
// belongs to, and the seven-digit prefix of the number is stored in list1 with that code's area.

class CAdoDb;
class CWnd;

class CLocationRepair {
  public:
    // database: the number-location database; parent: owner of the form and the message boxes.
    CLocationRepair(CAdoDb* database, CWnd* parent);

    // The main window's command handler forwards here; runs on the UI thread.
    void OnRepairNumberLocation();

  private:
    CAdoDb* m_pDatabase;
    CWnd* m_pParent;
};
