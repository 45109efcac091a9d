// COutputOptionsDlg: "Output Options", the look of characters, grid, axes and curves.
#pragma once

#include "platform/CDialog.h"

class COutputOptionsDlg : public CDialog {
 public:
  enum { IDD = 103 };
  // First button of each radio group.
  static constexpr int kCharacters = 1201;      // standard, bold
  static constexpr int kGrid = 1211;            // off, dashed, solid
  static constexpr int kAxes = 1221;            // faint, bold
  static constexpr int kCurveThickness = 1231;  // faint, medium, bold

  COutputOptionsDlg() : CDialog(IDD, "Output Options") {
    BeginGroupBox("Characters");
    AddRadio(kCharacters, "standard", true);
    AddRadio(kCharacters + 1, "bold");
    EndGroupBox();
    BeginGroupBox("Diagram grid");
    AddRadio(kGrid, "off", true);
    AddRadio(kGrid + 1, "dashed");
    AddRadio(kGrid + 2, "solid");
    EndGroupBox();
    BeginGroupBox("Diagram axes");
    AddRadio(kAxes, "faint", true);
    AddRadio(kAxes + 1, "bold");
    EndGroupBox();
    BeginGroupBox("Curve thickness");
    AddRadio(kCurveThickness, "faint", true);
    AddRadio(kCurveThickness + 1, "medium");
    AddRadio(kCurveThickness + 2, "bold");
    EndGroupBox();
  }

  int m_nCharacters = 0;
  int m_nGrid = 0;
  int m_nAxes = 0;
  int m_nCurveThickness = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Radio(pDX, kCharacters, m_nCharacters);
    DDX_Radio(pDX, kGrid, m_nGrid);
    DDX_Radio(pDX, kAxes, m_nAxes);
    DDX_Radio(pDX, kCurveThickness, m_nCurveThickness);
  }
};
