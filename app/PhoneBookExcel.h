#pragma once
// The phone book written into a spreadsheet workbook and read back from one: one contact per row
// from row 2 (row 1 the titles), sixteen columns, numbers of one kind joined by "," in one cell.
// Both commands run to completion on the UI thread. The main window forwards its handlers of the
// same names here:
//   CPellithDlg::OnExportPhoneBookExcel  (menu command 32804)
//   CPellithDlg::OnImportPhoneBookExcel  (menu command 32805)

#include <memory>
#include <string>

#include "platform/base/cstring.h"
#include "platform/sheet/sheet.h"

class CPhoneBookHost;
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

    // Takes the first number of a list of numbers into token and removes it, with the separators
    // after it, from text; token is empty when text holds no dial character.
    static void NextToken(CString& token, CString& text);
    // The sex cell's meaning: 0 male, 1 female, 2 unknown. The UI's own texts count too, so that
    // an export in any language reads back.
    static int ParseSex(const CString& cell);

  private:
    void FillSheet(plat::sheet::Range& cells);
    // false when the import has to end.
    bool ImportRow(plat::sheet::Range& cells, int row);
    void Show(const CString& text, unsigned type) const;

    CPhoneBookHost* m_pHost;
    std::shared_ptr<plat::sheet::Opener> m_opener;
    std::string m_folder;
};
