#include "controls/res_group.h"

#include <cmath>

#include "platform/ui/module.h"
#include "platform/ui/msgbox.h"
#include "store/program_log.h"

CResGroup::CResGroup() {
    SplitPaths(GetModuleFileName());
}

CResGroup::CResGroup(const CString& programFile) {
    SplitPaths(programFile);
}

CResGroup::~CResGroup() = default;

void CResGroup::SplitPaths(const CString& programFile) {
    const CString file = programFile.Left(260);
    const int slash = file.ReverseFind(u'/');
    m_strPath = file.Left(slash + 1);
    m_strFileName = file.Mid(slash + 1);
    CString system = GetSystemDirectory().Left(260);
    const int last = system.ReverseFind(u'/');
    if (last >= 0) system = system.Left(last);
    const int root = system.ReverseFind(u'/');
    m_strSystemRoot = system.Left(root + 1);
    WriteLog("current path = %s \n", m_strPath.ToUtf8().c_str());
    WriteLog("system path = %s \n", m_strSystemRoot.ToUtf8().c_str());
}

CString CResGroup::SkinFilePath(const char16_t* fileName) const {
    CString path;
    path.Format(u"%s/skin/default/", m_strPath);
    return path + CString(fileName);
}

BOOL CResGroup::LoadSkin() {
    LOGFONT lf;
    SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof(LOGFONT), &lf, 0);
    WriteLog("sztext = %d \n", static_cast<int>(lf.lfHeight));
    m_fontNormal.CreateFontIndirect(&lf);
    LOGFONT back;
    m_fontNormal.GetLogFont(&back);
    back.lfWeight = FW_BOLD;
    m_fontBold.CreateFontIndirect(&back);
    back.lfWeight = FW_NORMAL;
    m_fontList.CreateFontIndirect(&back);

    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    CFont* old = screen.SelectObject(&m_fontNormal);
    const CSize sample = screen.GetTextExtent(CString(u"测试"));
    screen.SelectObject(old);
    const int cx = sample.cx, cy = sample.cy;
    WriteLog("cy = %d cx = %d\n", cy, cx);

    m_sampleWidth = cx;
    m_rowHeight = cy + 6;
    m_toolItemHeight = cy + 10;
    m_headerHeight = cy + 8;
    m_scrollWidth = 18;
    m_layout1 = cy + 6;
    m_layout2 = 2 * cy + 22;
    m_layout3 = 3 * cy + 32;
    m_layout4 = 3 * cy + 30;
    m_layoutZero = 0;
    m_treeIndent = 20;

    m_clrHeaderA = 0xffe0ff;
    m_clrHeaderB = 0xffffff;
    m_clrButton1 = 0xffa4a4;
    m_clrButton2 = 0xffc0c0;
    m_clrListBack = 0xffffff;
    m_clrHover = 0xc8f0c8;
    m_clrFrame = 0xffc0ff;
    m_clrLine = 0xc0c0c0;
    m_clrText = 0x802020;
    m_clrSelText = 0xffffff;
    m_clrSelBack = 0x804040;

    struct Entry {
        HBITMAP* member;
        const char16_t* file;
        const char* name;  // the name the failure message gives
        HBITMAP* copy;     // loaded a second time right after, unchecked
    };
    const Entry entries[] = {
        {&m_bmpGroup1, u"GroupIcon1.bmp", "strGroupFace1", &m_bmpGroup1Copy},
        {&m_bmpGroup2, u"GroupIcon2.bmp", "strGroupFace2", &m_bmpGroup2Copy},
        {&m_bmpGroup3, u"GroupIcon3.bmp", "strGroupFace3", nullptr},
        {&m_bmpUser, u"UserIcon.bmp", "strUserFace", &m_bmpUserCopy},
        {&m_bmpEdit, u"Edit.bmp", "strEdit", nullptr},
        {&m_bmpWavFile, u"WavFileIcon.bmp", "strWavFile", nullptr},
        {&m_bmpPhone, u"Phone.bmp", "strPhone", nullptr},
        {&m_bmpPhoneIn, u"PhoneIn.bmp", "strPhoneIn", nullptr},
        {&m_bmpPhoneOut, u"PhoneOut.bmp", "strPhoneOut", nullptr},
        {&m_bmpPhoneRing, u"PhoneRing.bmp", "strPhoneRing", nullptr},
        {&m_bmpPhoneDisable, u"PhoneDisable.bmp", "strPhoneDisable", nullptr},
        {&m_bmpUpArrow, u"UpArrow.bmp", "strArrowUp", nullptr},
        {&m_bmpDownArrow, u"DownArrow.bmp", "strArrowDown", nullptr},
        {&m_bmpCheckYes, u"CheckYes.bmp", "strCheckYes", nullptr},
        {&m_bmpCheckNo, u"CheckNo.bmp", "strCheckNo", nullptr},
        {&m_bmpRadioYes, u"RadioYes.bmp", "strRadioYes", nullptr},
        {&m_bmpRadioNo, u"RadioNo.bmp", "strRadioNo", nullptr},
        {&m_bmpScrollUp1, u"ScrollUp1.bmp", "strScrollUp1", nullptr},
        {&m_bmpScrollUp2, u"ScrollUp2.bmp", "strScrollUp2", nullptr},
        {&m_bmpScrollDown1, u"ScrollDown1.bmp", "strScrollDown1", nullptr},
        {&m_bmpScrollDown2, u"ScrollDown2.bmp", "strScrollDown2", nullptr},
        {&m_bmpScrollBk, u"ScrollBk.bmp", "strScrollBk", nullptr},
        {&m_bmpScrollSlider, u"ScrollSlider1.bmp", "strScrollSd1", nullptr},
        {&m_bmpScrollSlider2, u"ScrollSlider1.bmp", "strScrollSd2", nullptr},
        {&m_bmpToolAdd, u"ToolAdd.bmp", "strToolAdd", nullptr},
        {&m_bmpFsk, u"Fsk.bmp", "strFsk", nullptr},
        {&m_bmpDtmf, u"DTMF.bmp", "strDTMF", nullptr},
        {&m_bmpHScrollUp1, u"HScrollUp1.bmp", "strHScrollUp1", nullptr},
        {&m_bmpHScrollUp2, u"HScrollUp2.bmp", "strHScrollUp2", nullptr},
        {&m_bmpHScrollDown1, u"HScrollDown1.bmp", "strHScrollDown1", nullptr},
        {&m_bmpHScrollDown2, u"HScrollDown2.bmp", "strHScrollDown2", nullptr},
        {&m_bmpHScrollBk, u"HScrollBk.bmp", "strHScrollBk", nullptr},
        {&m_bmpHScrollSlider, u"HScrollSlider1.bmp", "strHScrollSd1", nullptr},
        {&m_bmpHScrollSlider2, u"HScrollSlider1.bmp", "strHScrollSd2", nullptr},
    };
    for (const Entry& e : entries) {
        const CString path = SkinFilePath(e.file);
        *e.member = static_cast<HBITMAP>(
            LoadImage(nullptr, path.GetString(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
        if (e.copy)
            *e.copy = static_cast<HBITMAP>(
                LoadImage(nullptr, path.GetString(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
        if (!*e.member) {
            CString text;
            text.Format(
                u"::LoadImage(AfxGetApp()->m_hInstance, %s, IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE | "
                u"LR_LOADFROMFILE) error !\n",
                e.name);
            AfxMessageBox(text);
        }
    }
    return TRUE;
}

void CResGroup::FreeSkin() {
    m_fontNormal.DeleteObject();
    m_fontBold.DeleteObject();
    m_fontList.DeleteObject();
    HBITMAP* all[] = {
        &m_bmpGroup1,        &m_bmpGroup2,        &m_bmpGroup3,       &m_bmpUser,         &m_bmpGroup1Copy,
        &m_bmpGroup2Copy,    &m_bmpUserCopy,      &m_bmpEdit,         &m_bmpWavFile,      &m_bmpPhone,
        &m_bmpPhoneIn,       &m_bmpPhoneOut,      &m_bmpPhoneRing,    &m_bmpPhoneDisable, &m_bmpUpArrow,
        &m_bmpDownArrow,     &m_bmpCheckYes,      &m_bmpCheckNo,      &m_bmpRadioYes,     &m_bmpRadioNo,
        &m_bmpScrollUp1,     &m_bmpScrollUp2,     &m_bmpScrollDown1,  &m_bmpScrollDown2,  &m_bmpScrollBk,
        &m_bmpScrollSlider,  &m_bmpScrollSlider2, &m_bmpToolAdd,      &m_bmpFsk,          &m_bmpDtmf,
        &m_bmpHScrollUp1,    &m_bmpHScrollUp2,    &m_bmpHScrollDown1, &m_bmpHScrollDown2, &m_bmpHScrollBk,
        &m_bmpHScrollSlider, &m_bmpHScrollSlider2};
    for (HBITMAP* b : all) {
        if (*b) DeleteObject(*b);
        *b = nullptr;
    }
}

CResGroup& GetResGroup() {
    static CResGroup group;
    return group;
}

void DrawTransparentBitmap(HDC hdc, HBITMAP bitmap, int x, int y, COLORREF transparentColour) {
    CDC* dest = CDC::FromHandle(hdc);
    BITMAP bm;
    if (!dest || !bitmap || !GetObject(bitmap, sizeof(bm), &bm)) return;
    const int w = bm.bmWidth, h = bm.bmHeight;
    // The mask method: white mask where the key colour is, cut the bitmap and the background
    // apart with it and join the halves.
    CDC src, mask, inverse, background, cut;
    src.CreateCompatibleDC(dest);
    mask.CreateCompatibleDC(dest);
    inverse.CreateCompatibleDC(dest);
    background.CreateCompatibleDC(dest);
    cut.CreateCompatibleDC(dest);
    CBitmap* srcBitmap = CBitmap::FromHandle(bitmap);
    CBitmap maskBmp, inverseBmp, backgroundBmp, cutBmp;
    maskBmp.CreateBitmap(w, h, 1, 1, nullptr);
    inverseBmp.CreateBitmap(w, h, 1, 1, nullptr);
    backgroundBmp.CreateCompatibleBitmap(dest, w, h);
    cutBmp.CreateCompatibleBitmap(dest, w, h);
    CBitmap* oldSrc = src.SelectObject(srcBitmap);
    mask.SelectObject(&maskBmp);
    inverse.SelectObject(&inverseBmp);
    background.SelectObject(&backgroundBmp);
    cut.SelectObject(&cutBmp);

    src.SetBkColor(transparentColour);
    mask.BitBlt(0, 0, w, h, &src, 0, 0, SRCCOPY);
    inverse.BitBlt(0, 0, w, h, &mask, 0, 0, NOTSRCCOPY);
    background.BitBlt(0, 0, w, h, dest, x, y, SRCCOPY);
    cut.BitBlt(0, 0, w, h, &src, 0, 0, SRCCOPY);
    cut.BitBlt(0, 0, w, h, &inverse, 0, 0, SRCAND);
    background.BitBlt(0, 0, w, h, &mask, 0, 0, SRCAND);
    background.BitBlt(0, 0, w, h, &cut, 0, 0, SRCPAINT);
    dest->BitBlt(x, y, w, h, &background, 0, 0, SRCCOPY);
    src.SelectObject(oldSrc);
}

void FillVerticalGradient(CDC* dc, const RECT& rect, COLORREF topColour, COLORREF bottomColour) {
    const CRect r(rect);
    const int height = r.Height();
    if (!dc || height <= 0) return;
    double red = GetRValue(topColour), green = GetGValue(topColour), blue = GetBValue(topColour);
    const double dr = (GetRValue(bottomColour) - red) / height;
    const double dg = (GetGValue(bottomColour) - green) / height;
    const double db = (GetBValue(bottomColour) - blue) / height;
    auto channel = [](double v) { return std::clamp(static_cast<int>(v), 0, 255); };
    for (int row = 0; row < height; ++row) {
        dc->FillSolidRect(r.left, r.top + row, r.Width(), 1,
                          RGB(channel(red), channel(green), channel(blue)));
        red += dr;
        green += dg;
        blue += db;
    }
}
