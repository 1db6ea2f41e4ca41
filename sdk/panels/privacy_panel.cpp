// The consent panel's pages, buttons, privacy images and agreement text.
#include "sdk/panels/privacy_panel.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/resources.hpp"
#include "engine/assets/sprite.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/json/json.hpp"
#include "engine/log/format.hpp"
#include "engine/platform/http_client.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "sdk/core/orvo_common_config.hpp"
#include "sdk/core/orvo_constant.hpp"
#include "sdk/core/orvo_local_storage.hpp"
#include "sdk/core/orvo_settings.hpp"
#include "sdk/core/plat_utils.hpp"
#include "sdk/panels/orvo_utils_panels.hpp"
#include "sdk/panels/scroll_v.hpp"
#include "sdk/services/orvo_http_request.hpp"

namespace OrvoAdComponent {
namespace {

// Runs the consent pop-up: a main page, a check page shown after a refusal, and description pages
// for the privacy policy and the user agreement. On start it finds the template's parts by name,
// scales them, fills in the company texts and binds the buttons to one handler that branches on
// the selected object's name. Privacy images load in a routine each and appear together once all
// are in, while agreement lines appear one by one on a timer. Each description page is filled at
// its first opening only.
constexpr const char* kImageFolder = "file/privacy/kyx/privacyImg/";
// Space between the images, the company texts and the buttons of the privacy page, in its units.
constexpr float kGap = 24;
// The description pages' header bar and agreement column are drawn for the 1080 design width and scaled to
// the screen like the dialogs, so that they read alike on every screen.
constexpr float kHeaderHeight = 132;
// Free space above the agreement column, in design units; multiplied by screenRatio where it is
// used.
constexpr float kAgreementTop = 24;

// The first object of that name at or below `root`, depth first, hidden ones included.
rr::GameObject* findDeep(rr::Transform* root, std::string_view name) {
  if (!root) return nullptr;
  // A child's whole subtree is searched before its next sibling, so among equal names the one in
  // the earlier branch wins.
  for (rr::Transform* child : root->children()) {
    if (child->gameObject()->name() == name) return child->gameObject();
    if (rr::GameObject* found = findDeep(child, name)) return found;
  }
  return nullptr;
}

// Gives null when the page, its scroll view or the view's content is missing; callers test for
// that.
rr::Transform* scrollContent(rr::GameObject* page) {
  rr::GameObject* scroll = page ? findDeep(page->transform(), "ContentScoView") : nullptr;
  auto* rect = scroll ? scroll->getComponent<rr::ScrollRect>() : nullptr;
  return rect && rect->content ? static_cast<rr::Transform*>(rect->content.get()) : nullptr;
}

void show(const rr::Ref<rr::GameObject>& page, bool shown) {
  if (page) page->setActive(shown);
}

bool shown(const rr::Ref<rr::GameObject>& page) { return page && page->activeSelf(); }

void scaleBy(const rr::Ref<rr::GameObject>& part, float ratio) {
  if (part) part->transform()->setLocalScale({ratio, ratio, 1});
}

void replaceAll(std::string& text, std::string_view what, const std::string& with) {
  // The search goes on behind the inserted text, so a replacement that contains `what` is not
  // replaced again and the loop ends. `what` must not be empty, as it would match at every
  // position.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// A rect anchored to the top centre of its parent, `top` below the parent's top edge.
void placeTop(rr::Transform* transform, float top) {
  auto* rect = dynamic_cast<rr::RectTransform*>(transform);
  if (!rect) return;
  rect->setAnchors({0.5f, 1}, {0.5f, 1});
  rect->setPivot({0.5f, 1});
  // The y axis points up, so a distance below the top edge is negative: a `top` of 24 gives y =
  // -24.
  rect->setAnchoredPosition({0, -top});
}

// The height as it appears in the parent's units. Anything that is not a rect counts as 0 and
// takes no room in a column.
float scaledHeight(rr::Transform* transform) {
  auto* rect = dynamic_cast<rr::RectTransform*>(transform);
  return rect ? rect->rect().height * transform->localScale().y : 0;
}

}  // namespace

// Named, not anonymous: a routine's frame holds one.
namespace privacy_images {

// The image at `url`: over HTTP for an http(s) base, from the data root for a "data:" base. Null with the
// reason in `error` when it cannot be had.
struct ImageRequest {
  std::shared_ptr<rr::HttpRequest> http;
  std::shared_ptr<rr::Texture> texture;
  std::string error;
};

// Gives back either a request still under way, which the caller must wait for, or a finished
// result with a texture or an error. Only the "data:" branch finishes here.
ImageRequest requestImage(const std::string& url) {
  ImageRequest request;
  if (!url.starts_with("data:")) {
    request.http = OrvoHttpRequest::client().getImage(url);
    return request;
  }
  // Drops the five characters of "data:" and then the extension, as resources are named without
  // it: "data:a/p_1.png" becomes "a/p_1".
  std::string path = url.substr(5);
  if (path.ends_with(".png")) path.resize(path.size() - 4);
  try {
    // A path refused by the check is not loaded and ends with the same error as an image that does
    // not exist.
    if (rr::Resources::isSafePath(path)) request.texture = rr::loadResource<rr::Texture>(path);
  } catch (const std::exception& e) {
    request.error = e.what();
    return request;
  }
  if (!request.texture) request.error = "no such image in the data folder";
  return request;
}

}  // namespace privacy_images

std::string PrivacyPanel::privacyImageBase() {
  // The two are joined as they stand, so an http base must bring its own closing slash, while a
  // bare "data:" needs none.
  return OrvoSettings::current().fileServerBaseUrl + kImageFolder;
}

void PrivacyPanel::start() {
  screenRatio = OrvoUtilsPanels::screenResolutionRate;
  // A square screen counts as portrait. Scale, count and prefix belong together: portrait loads
  // p_1.png to p_7.png, landscape h_1.png to h_5.png, so a changed set of images needs its count
  // changed too.
  bool portrait = rr::Screen::width() <= rr::Screen::height();
  imageScale = portrait ? 1.5f : 1.2f;
  imgCount = portrait ? 7 : 5;
  imgPath = privacyImageBase() + (portrait ? "p_" : "h_");
  findParts();
  scaleBy(_mainPanel, screenRatio);
  scaleBy(_checkPanel, screenRatio);
  scaleBy(_companyInfo, screenRatio);
  scaleBy(_btnView, screenRatio);
  for (const auto* page : {&_privacyDescPanel, &_userAgreeDescPanel}) fitDescriptionPage(page->get());
  if (rr::Transform* txt = _userAgreeContent ? _userAgreeContent->find("txt") : nullptr)
    txt->setLocalScale({screenRatio, screenRatio, 1});
  // Must come before a description page opens, since the agreement's lines are filled with the
  // subject taken here.
  takeCompanyTexts();
  for (rr::Button* button : gameObject()->getComponentsInChildren<rr::Button>(true))
    button->onClick.addListener([this] { OnBtnClickListener(); });
  for (const auto* page : {&_mainPanel, &_checkPanel, &_privacyDescPanel, &_userAgreeDescPanel})
    show(*page, false);
  // Opened from the privacy widget, the panel goes straight to the privacy page and leaves the
  // main page hidden; BtnClose then destroys the panel.
  if (isWidgetClick) {
    openPrivacyPage();
    return;
  }
  show(_mainPanel, true);
  if (_mainPanel)
    if (rr::GameObject* userAgree = findDeep(_mainPanel->transform(), "userAgreeBtn"))
      userAgree->setActive(PlatUtils::isDebug());
}

// Scales the header bar and starts the scroll area right below it. On a screen 540 wide with a
// ratio of 0.5 the bar is 1080 units wide, drawn as 540 by 66, and the scroll area's top edge
// moves down by the same 66.
void PrivacyPanel::fitDescriptionPage(rr::GameObject* page) {
  if (!page) return;
  rr::Transform* header = page->transform()->find("Header");
  auto* headerRect = header ? dynamic_cast<rr::RectTransform*>(header) : nullptr;
  if (!headerRect) return;
  // As wide as the screen once scaled.
  headerRect->setSizeDelta({static_cast<float>(rr::Screen::width()) / screenRatio, kHeaderHeight});
  header->setLocalScale({screenRatio, screenRatio, 1});
  if (rr::GameObject* scroll = findDeep(page->transform(), "ContentScoView"))
    if (auto* rect = dynamic_cast<rr::RectTransform*>(scroll->transform()))
      rect->setOffsetMax({0, -kHeaderHeight * screenRatio});
}

void PrivacyPanel::findParts() {
  rr::Transform* root = transform();
  _mainPanel = findDeep(root, "MainPanel");
  _checkPanel = findDeep(root, "CheckPanel");
  _privacyDescPanel = findDeep(root, "PrivacyDesc");
  _userAgreeDescPanel = findDeep(root, "UserAgreeDesc");
  // Both parts are looked up below the privacy page only, so objects of the same name on other
  // pages are not picked up.
  if (_privacyDescPanel) {
    _companyInfo = findDeep(_privacyDescPanel->transform(), "CompanyInfo");
    _btnView = findDeep(_privacyDescPanel->transform(), "BtnView");
  }
  _privacyContent = scrollContent(_privacyDescPanel.get());
  _userAgreeContent = scrollContent(_userAgreeDescPanel.get());
  const std::pair<const char*, bool> parts[] = {{"MainPanel", bool(_mainPanel)},
                                                {"CheckPanel", bool(_checkPanel)},
                                                {"PrivacyDesc", bool(_privacyDescPanel)},
                                                {"UserAgreeDesc", bool(_userAgreeDescPanel)},
                                                {"CompanyInfo", bool(_companyInfo)},
                                                {"BtnView", bool(_btnView)},
                                                {"PrivacyDesc ContentScoView", bool(_privacyContent)},
                                                {"UserAgreeDesc ContentScoView", bool(_userAgreeContent)}};
  // A missing part is logged but does not stop the panel: the steps that use these references test
  // them first.
  for (const auto& [name, found] : parts)
    if (!found)
      OrvoUtilsPanels::showLog(rr::format("PrivacyPanel: the template has no {}", name), OrvoLogType::Error);
}

// Settles the three company texts from the weakest source to the strongest: the values the panel
// already has, then the non-empty ones of the local configuration, then the server's "company"
// record.
void PrivacyPanel::takeCompanyTexts() {
  if (OrvoUtilsPanels::config) {
    const OrvoOtherConfig& other = OrvoUtilsPanels::config->otherConfig;
    if (!other.company_subject.empty()) subject = other.company_subject;
    if (!other.company_contact.empty()) contact = other.company_contact;
    if (!other.company_address.empty()) address = other.company_address;
  }
  if (OrvoUtilsPanels::checkConfigHashKey("company")) {
    rr::Json company = OrvoUtilsPanels::getConfigJsonArryValue("company");
    auto member = [&company](const char* key) {
      // A record that is no object, or a member that is absent or not a string, gives an empty
      // text instead of an exception.
      if (!company.is_object() || !company.contains(key) || !company[key].is_string()) return std::string();
      return company[key].get<std::string>();
    };
    // All three are replaced, empty ones included, so a server record without an address hides the
    // address line even if the local configuration has one.
    subject = member("subject");
    contact = member("contact");
    address = member("address");
  } else {
    OrvoUtilsPanels::showLog("后台没有配置隐私内容字段company 使用默认内容");
  }
  if (!_companyInfo) return;
  const std::pair<const char*, const std::string*> lines[] = {
      {"subject", &subject}, {"contact", &contact}, {"address", &address}};
  for (const auto& [name, value] : lines) {
    rr::Transform* line = _companyInfo->transform()->find(name);
    if (!line) continue;
    line->gameObject()->setActive(!value->empty());
    if (value->empty()) continue;
    if (auto* text = line->gameObject()->getComponent<rr::Text>()) {
      // A template text such as "运营主体：{0}" keeps its label.
      std::string shown = text->text();
      // A template text without the placeholder is replaced whole by the value.
      if (shown.find("{0}") == std::string::npos) shown = "{0}";
      replaceAll(shown, "{0}", *value);
      text->setText(shown);
    }
  }
}

// Repeated each frame, so that siblings added after the panel do not stay behind it in the order.
void PrivacyPanel::update() { transform()->setAsLastSibling(); }

void PrivacyPanel::onDestroy() {
  // Cleared only if it still points to this panel; a newer panel registered in the meantime keeps
  // its place.
  if (OrvoUtilsPanels::_privacyPanel.get() == this) OrvoUtilsPanels::_privacyPanel.reset();
}

void PrivacyPanel::OnBtnClickListener() {
  rr::GameObject* pressed = rr::EventSystem::current().currentSelectedGameObject();
  onButtonNamed(pressed ? pressed->name() : std::string());
}

void PrivacyPanel::onButtonNamed(const std::string& name) {
  OrvoUtilsPanels::showLog("PrivacyPanel btnName >>>" + name);
  if (name == "BtnOK") {
    rr::destroy(gameObject());
    // Stored before the event goes out, so a listener that reads the setting already finds the
    // consent.
    ORVOLocalStorage::setIntItem(OrvoConstant::ST_KEY_PRIVACY_PANEL, 1);
    OrvoUtilsPanels::emitPrivacyEvent();
  } else if (name == "BtnCancel") {
    // Read before any page changes, because it tells the two refusals apart: the first finds the
    // check page hidden and shows it, the second finds it shown and leaves the game.
    bool checkShown = shown(_checkPanel);
    show(_mainPanel, false);
    show(_privacyDescPanel, false);
    show(_userAgreeDescPanel, false);
    if (checkShown) {
      OrvoUtilsPanels::exitGame();
      // The editor's tool only logs the exit: a player who refused twice would face an empty screen that
      // nothing closes, so the program ends (on Android the Java side ends it).
      if (!PlatUtils::isAndroid()) rr::Engine::current().requestQuit();
    } else
      show(_checkPanel, true);
  } else if (name == "privacyBtn") {
    // The check page is left as it is: BtnClose looks at it to decide which page to return to.
    show(_mainPanel, false);
    openPrivacyPage();
  } else if (name == "userAgreeBtn") {
    show(_mainPanel, false);
    openUserAgreePage();
  } else if (name == "BtnClose") {
    // Here the main page was never shown, so there is nothing to go back to and closing ends the
    // panel.
    if (isWidgetClick) {
      rr::destroy(gameObject());
      return;
    }
    // Back to the page the player came from: after a refusal that is the check page, which would otherwise
    // stand over the main page.
    show(_mainPanel, !shown(_checkPanel));
    show(_privacyDescPanel, false);
    show(_userAgreeDescPanel, false);
  }
}

void PrivacyPanel::openPrivacyPage() {
  show(_privacyDescPanel, true);
  if (isLoadPrivacy) return;
  // Set before the loads start, so that closing and reopening the page while images are still
  // arriving does not add a second set of nodes.
  isLoadPrivacy = true;
  rr::Transform* target = _privacyContent ? _privacyContent->find("image") : nullptr;
  if (!target) {
    OrvoUtilsPanels::showLog("PrivacyPanel: the privacy page has no \"image\" in its content",
                             OrvoLogType::Error);
    return;
  }
  for (int number = 1; number <= imgCount; ++number) {
    // The nodes are made as the loads start, so the images stand in number order whatever order they
    // arrive in.
    rr::GameObject* node = rr::GameObject::createWith<rr::RectTransform>("ChildNode", target);
    node->setLayer(gameObject()->layer());
    node->addComponent<rr::RawImage>();
    // Hidden until the whole set is there, so the player does not see a column with gaps.
    node->setActive(false);
    startRoutine(LoadImage(imgPath + std::to_string(number) + ".png", node));
  }
}

// Loads one image into its prepared node. Both parameters are taken by value because the routine
// goes on after the caller's loop has moved to the next number, when a reference to its temporary
// string would dangle.
rr::Routine PrivacyPanel::LoadImage(std::string url, rr::Ref<rr::GameObject> node) {
  OrvoUtilsPanels::showLog("LoadImage url=" + url);
  privacy_images::ImageRequest request = privacy_images::requestImage(url);
  if (request.http) {
    // The wait condition holds its own share of the request, which therefore lives as long as the
    // wait does.
    std::shared_ptr<rr::HttpRequest> http = request.http;
    auto answered = rr::WaitUntil([http] { return http->done(); });
    co_await answered;
    const rr::HttpResponse& response = http->response();
    if (response.ok() && response.image)
      request.texture = rr::Texture::create(*response.image, url);
    else
      request.error = response.error.empty() ? "the answer is not an image" : response.error;
  }
  // The node is tested after the wait as well, since it may have been destroyed while the answer
  // was on its way.
  if (!request.texture || !node) {
    // The page keeps its loading text; the player can still accept on the main page.
    OrvoUtilsPanels::showLog("LoadImage url=" + url + " #erro:" + request.error, OrvoLogType::Warn);
    co_return;
  }
  // Only successes count: with one of seven images failed the count stops at 6 and the column
  // stays hidden.
  ++imageLoadedCount;
  auto* view = node->getComponent<rr::RawImage>();
  view->setTexture(request.texture);
  // In portrait, with a screenRatio of 0.5, an image of 600 x 800 pixels becomes 1.5 * 600 * 0.5 =
  // 450 wide and 600 high.
  float width = imageScale * static_cast<float>(request.texture->width()) * screenRatio;
  float height = imageScale * static_cast<float>(request.texture->height()) * screenRatio;
  if (auto* rect = dynamic_cast<rr::RectTransform*>(node->transform())) rect->setSizeDelta({width, height});
  scrollViewHeight += height;
  OrvoUtilsPanels::showLog(rr::format("LoadImage count={}  maxCount={}", imageLoadedCount, imgCount));
  // Images arrive in any order, so whichever routine brings the count to the full number shows the
  // set.
  if (imageLoadedCount == imgCount) showLoadedImages();
}

void PrivacyPanel::showLoadedImages() {
  if (_privacyDescPanel)
    if (rr::Transform* loading = _privacyDescPanel->transform()->find("LoadingText"))
      rr::destroy(loading->gameObject());
  rr::Transform* target = _privacyContent ? _privacyContent->find("image") : nullptr;
  if (!target) return;
  // Bounded by the real child count too, in case the column holds fewer nodes than expected.
  for (int i = 0; i < imgCount && i < target->childCount(); ++i)
    target->child(i)->gameObject()->setActive(true);
  rr::Transform* content = target->parent();
  if (_companyInfo) {
    // Moved into the scrolled content, so that the company texts follow the images and scroll with
    // them.
    _companyInfo->transform()->setParent(content, false);
    _companyInfo->setActive(true);
  }
  // From the widget the page is only for reading, so the button view is not added.
  if (!isWidgetClick && _btnView) {
    _btnView->transform()->setParent(content, false);
    _btnView->setActive(true);
  }
  // Comes last, because the layout skips parts that are inactive or not yet children of the
  // content.
  layoutPrivacyContent();
}

// Stacks the shown images, the company texts and the buttons from the top down, with `top` as the
// running offset. Images of 600 and 400 units go to 0 and 600; the company texts then start at
// 1000 + 24 = 1024. The content ends one gap below the last part, which sets how far the page
// scrolls.
void PrivacyPanel::layoutPrivacyContent() {
  rr::Transform* content = _privacyContent.get();
  rr::Transform* images = content ? content->find("image") : nullptr;
  if (!images) return;
  float top = 0;
  for (rr::Transform* image : images->children()) {
    if (!image->gameObject()->activeSelf()) continue;
    placeTop(image, top);
    top += scaledHeight(image);
  }
  // The column is as high as its shown images: by its Scroll_V when the template gives it one.
  if (auto* column = images->gameObject()->getComponent<Scroll_V>())
    column->ForceRefresh();
  else if (auto* rect = dynamic_cast<rr::RectTransform*>(images))
    rect->setSizeDelta({rect->sizeDelta().x, top});
  placeTop(images, 0);
  for (const auto* part : {&_companyInfo, &_btnView}) {
    // Parts hidden or still outside the content take no room, not even their gap.
    if (!*part || !(*part)->activeSelf() || (*part)->transform()->parent() != content) continue;
    top += kGap;
    placeTop((*part)->transform(), top);
    top += scaledHeight((*part)->transform());
  }
  if (auto* rect = dynamic_cast<rr::RectTransform*>(content))
    rect->setSizeDelta({rect->sizeDelta().x, top + kGap});
}

void PrivacyPanel::openUserAgreePage() {
  show(_userAgreeDescPanel, true);
  if (isLoadUseAgree) return;
  isLoadUseAgree = true;
  // The agreement's lines are already in the template, so nothing is left to wait for and the
  // loading text can go at once.
  if (_userAgreeDescPanel)
    if (rr::Transform* loading = _userAgreeDescPanel->transform()->find("LoadingText"))
      rr::destroy(loading->gameObject());
  startRoutine(revealAgreement());
}

// Shows the agreement's lines in child order, one each half second, so ten lines take five
// seconds. Each line is filled in just before it appears, and the content grows with it.
rr::Routine PrivacyPanel::revealAgreement() {
  rr::Transform* lines = _userAgreeContent ? _userAgreeContent->find("txt") : nullptr;
  if (!lines) {
    OrvoUtilsPanels::showLog("PrivacyPanel: the user agreement page has no \"txt\" in its content",
                             OrvoLogType::Error);
    co_return;
  }
  // Held as a Ref and tested after each wait, because the column may be destroyed between two
  // lines and a plain pointer would not show it.
  rr::Ref<rr::Transform> txt = lines;
  for (int i = 0;; ++i) {
    co_await rr::WaitForSeconds(0.5f);
    if (!txt || i >= txt->childCount()) co_return;
    rr::GameObject* line = txt->child(i)->gameObject();
    if (auto* text = line->getComponent<rr::Text>()) {
      std::string filled = text->text();
      // Both marks stand for the same company name. Every occurrence of the word "subject" in a
      // line is replaced, so a template line cannot use it as ordinary text.
      replaceAll(filled, "subject", subject);
      replaceAll(filled, "[具体公司名]", subject);
      text->setText(filled);
    }
    line->setActive(true);
    // The content is as tall as the scaled column, so the scroll view ends with the last line.
    if (auto* column = dynamic_cast<rr::RectTransform*>(txt.get())) {
      if (auto* fit = column->gameObject()->getComponent<Scroll_V>()) fit->ForceRefresh();
      // Rebuilt right away, after the line is active, because the height read next must already
      // include it.
      rr::rebuildLayoutImmediate(*column);
      // The column's height is in design units and is scaled here: 400 units at a ratio of 0.5
      // give (24 + 400) * 0.5 + 24 = 236.
      if (auto* content = dynamic_cast<rr::RectTransform*>(_userAgreeContent.get()))
        content->setSizeDelta(
            {content->sizeDelta().x, (kAgreementTop + column->rect().height) * screenRatio + kGap});
      column->setAnchoredPosition({0, -kAgreementTop * screenRatio});
    }
  }
}

}  // namespace OrvoAdComponent
