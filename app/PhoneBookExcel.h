#pragma once
// The phone book written into a spreadsheet workbook and read back from one: one contact per row
// from row 2 (row 1 the titles), sixteen columns, numbers of one kind joined by "," in one cell.
// The export runs on the UI thread; the import's reading and storing run on a worker thread
// behind a progress dialog (CPhoneBookImport). The main window forwards its handlers of the same
// names here:
//   CPellithDlg::OnExportPhoneBookExcel  (menu command 32804)
//   CPellithDlg::OnImportPhoneBookExcel  (menu command 32805)

#include <memory>
#include <string>

#include "platform/base/cstring.h"
#include "platform/sheet/sheet.h"

class CPhoneBookHost;
class CPhoneBookImport;
struct CUserInfo;

class CPhoneBookExcel {
  public:
    static constexpr int kExportCommand = 32804;
    static constexpr int kImportCommand = 32805;

    // folder: where the exported workbook is saved before it is shown (the data root when empty).
    explicit CPhoneBookExcel(CPhoneBookHost* host, std::shared_ptr<plat::sheet::Opener> opener = nullptr,
                             std::string folder = {});

    void OnExportPhoneBookExcel();
    void OnImportPhoneBookExcel();
    // The program's exit: a running import stops after its current row (what it committed stays)
    // and its workbook is not shown.
    void StopImport();

    // Takes the first number of a list of numbers into token and removes it, with the separators
    // after it, from text; token is empty when text holds no dial character.
    static void NextToken(CString& token, CString& text);
    // The sex cell's meaning: 0 male, 1 female, 2 unknown. The texts of every language file
    // count too, so that an export in any language reads back under any other.
    static int ParseSex(const CString& cell);
    // A cell's text as the format can hold it: at most kMaxCellText characters, cut (and logged
    // with the contact's name and the column) when longer.
    static constexpr int kMaxCellText = 32767;
    static CString FitCell(const CString& text, const CString& contact, int column);

  private:
    void FillSheet(plat::sheet::Range& cells);
    void Show(const CString& text, unsigned type) const;

    CPhoneBookHost* m_pHost;
    CPhoneBookImport* m_import = nullptr;  // while one runs
    bool m_exiting = false;
    std::shared_ptr<plat::sheet::Opener> m_opener;
    std::string m_folder;
};
