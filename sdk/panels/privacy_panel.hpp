// The first-run consent dialog: main page (agree, refuse, the two agreements), check page after a refusal,
// the privacy description made of the file server's images and the user agreement revealed line by line.
#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"

namespace rr {
class GameObject;
class Transform;
}  // namespace rr

namespace OrvoAdComponent {

// On the panel template's root; one live panel at a time (OrvoUtils::_privacyPanel).
class PrivacyPanel : public rr::Component {
 public:
  // The four pages ("MainPanel", "CheckPanel", "PrivacyDesc", "UserAgreeDesc").
  rr::Ref<rr::GameObject> _mainPanel;
  rr::Ref<rr::GameObject> _checkPanel;
  rr::Ref<rr::GameObject> _privacyDescPanel;
  rr::Ref<rr::GameObject> _userAgreeDescPanel;
  // "CompanyInfo" and "BtnView" of the privacy page.
  rr::Ref<rr::GameObject> _companyInfo;
  rr::Ref<rr::GameObject> _btnView;
  // The contents of the scroll views "ContentScoView" of the two description pages.
  rr::Ref<rr::Transform> _privacyContent;
  rr::Ref<rr::Transform> _userAgreeContent;

  float screenRatio = 1;
  float imageScale = 1;
  int imgCount = 0;
  float scrollViewHeight = 0;
  std::string imgPath;
  std::string subject;
  std::string contact;
  std::string address;
  bool isLoadPrivacy = false;
  bool isLoadUseAgree = false;
  int imageLoadedCount = 0;
  bool isWidgetClick = false;

  // The nodes the panel looks up by name in its template.
  static constexpr const char* templateParts[] = {
      "MainPanel",      "CheckPanel", "PrivacyDesc", "UserAgreeDesc", "CompanyInfo", "BtnView",
      "ContentScoView", "image",      "txt",         "BtnOK",         "BtnCancel",   "BtnClose"};

  // The base of the privacy images: the file server setting + "file/privacy/kyx/privacyImg/".
  static std::string privacyImageBase();

  // Every button of the panel: acts on the name of the element the player just pressed.
  void OnBtnClickListener();
  // The buttons' table by name ("BtnOK", "BtnCancel", "privacyBtn", "userAgreeBtn", "BtnClose").
  void onButtonNamed(const std::string& name);

  void start() override;
  // Stays drawn above every other SDK view.
  void update() override;
  void onDestroy() override;
  static void describeFields(rr::FieldList<PrivacyPanel>&) {}

 private:
  void findParts();
  void fitDescriptionPage(rr::GameObject* page);
  void takeCompanyTexts();
  void openPrivacyPage();
  void openUserAgreePage();
  rr::Routine LoadImage(std::string url, rr::Ref<rr::GameObject> node);
  void showLoadedImages();
  void layoutPrivacyContent();
  rr::Routine revealAgreement();
};

}  // namespace OrvoAdComponent
