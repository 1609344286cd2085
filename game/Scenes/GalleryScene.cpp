/*
 * Puts samples of the game's art and text on one screen. When the component is enabled it works
 * out every position once and stores the result as items, strips and texts; an overlay callback
 * then draws those lists. Layout works from the top down: headlines, one grid per atlas, the
 * backgrounds, a row of material samples, then strips placed beside the last sample, so each step
 * relies on the ones before it. Items hold plain pointers into the atlases and into the
 * component's own background and material lists, which must stay unchanged while the items are in
 * use. A builder kept outside the component may fill the area at the bottom.
 */
#include "Scenes/GalleryScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

namespace {

using namespace engine;

constexpr float kMargin = 16;
constexpr float kHeaderSize = 26;
constexpr float kLabelSize = 10;
// Reserved at the bottom of the layout; the cell size search subtracts it so the sprite grids are
// sized to end above it.
constexpr float kWidgetAreaHeight = 220;
const Color kHitColour{0.9f, 0.9f, 0.9f, 1};

// A function-local static exists from the first call, so the builder can be set however early the
// setter runs. It is empty until then, and both layout and draw test for that.
std::function<void(Rect)>& widgetBuilder() {
    static std::function<void(Rect)> builder;
    return builder;
}

struct Item {
    // Not owned, and draw reads it without a null check, so every item pushed must have a sprite.
    const Sprite* sprite = nullptr;
    Rect cell;
    std::vector<std::string> label; // one or two lines
    bool sliced = false;
    // Not owned: it points at an entry of the gallery's material list. Null for the ordinary atlas
    // and background cells.
    Material* material = nullptr;
    Color color = Color::white();
};

// A material on a plain rectangle: the laser strip and the repeating field.
struct Strip {
    Rect rect;
    // The batch is handed bare pointers, so the strip shares ownership of its material and texture
    // to keep both alive between draws.
    std::shared_ptr<Material> material;
    std::shared_ptr<Texture> texture;
    QuadUv uv;
    std::string label;
};

// An outlined text is drawn twice, first with the outline face and then with the normal face over
// it.
struct Text {
    std::string text;
    Vec2 origin;
    float size;
    Color color;
    bool bold;
    bool outlined = false;
};

// Draws what the scene laid out, in the overlay pass.
class Gallery : public ComponentT<Gallery> {
  public:
    // The lists are filled before the overlay is added, so the callback finds a finished layout on
    // its first run.
    void OnEnable() override {
        layout();
        _overlay = Renderer::addOverlay([this](SpriteBatch& batch) { draw(batch); });
    }
    // The callback captures this component by pointer, so it must be removed before the component
    // goes away.
    void OnDisable() override { Renderer::removeOverlay(_overlay); }

  private:
    void layout();
    void layoutSection(const std::string& title, const std::vector<const Sprite*>& sprites, float cell,
                       float& top);
    void layoutStrips();
    void draw(SpriteBatch& batch);
    std::vector<std::string> fitLabel(const std::string& name, float width);

    Renderer::OverlayId _overlay = 0;
    std::vector<Item> _items;
    std::vector<Text> _texts;
    // Held by value while items point at the elements; adding to it after the items are laid out
    // could move the sprites and leave those pointers dangling.
    std::vector<Sprite> _backgrounds;
    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<Strip> _strips;
    std::shared_ptr<Font> _outline; // the bold face with an outline, under outlined texts
    Rect _widgetArea;
};

// Names wrap onto a second line; what still does not fit ends in "..".
std::vector<std::string> Gallery::fitLabel(const std::string& name, float width) {
    const auto& font = Fonts::regular();
    if (!font) return {name};
    auto lines = font->layoutLines(name, kLabelSize, width);
    std::vector<std::string> out;
    // The line breaks come back as offsets into the name, so each piece is cut straight from it.
    // Only the first two are kept.
    for (std::size_t i = 0; i < lines.size() && i < 2; ++i)
        out.push_back(name.substr(lines[i].begin, lines[i].end - lines[i].begin));
    if (lines.size() > 2) {
        std::string& last = out.back();
        // Shortens the second line from its end until it fits together with the two dots. It stops
        // at an empty line, so a very narrow width leaves just the dots.
        while (!last.empty() && font->advance(last + "..", kLabelSize) > width)
            last.pop_back();
        last += "..";
    }
    return out;
}

// Lays out a heading and a grid. `top` is the running upper edge: it comes in as the space left
// below the previous section and goes out moved below this one, so sections are placed by calling
// this in order.
void Gallery::layoutSection(const std::string& title, const std::vector<const Sprite*>& sprites, float cell,
                            float& top) {
    _texts.push_back({title + " (" + std::to_string(sprites.size()) + ")",
                      {kMargin, top - kHeaderSize},
                      kHeaderSize,
                      {1, 0.85f, 0.4f, 1},
                      true});
    top -= kHeaderSize + 8;
    // With a layout 1080 wide and a cell of 120, 1048 / 120 gives 8 columns. At least one column
    // is kept, so the divisions below never divide by zero.
    int columns = std::max(1, int((kLayoutWidth - 2 * kMargin) / cell));
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        float x = kMargin + float(int(i) % columns) * cell;
        // The y axis points up and a cell is placed by its lower edge, hence the extra row: the
        // first row starts one whole cell below `top`.
        float y = top - float(int(i) / columns + 1) * cell;
        bool sliced = !sprites[i]->border.empty();
        _items.push_back({sprites[i], {x, y, cell, cell}, fitLabel(sprites[i]->name, cell - 4), sliced});
    }
    // Rounds the rows up: 17 sprites in 8 columns give (17 + 7) / 8 = 3 rows. An empty section
    // takes no rows, just its heading and the gap.
    top -= float((int(sprites.size()) + columns - 1) / columns) * cell + 6;
}

void Gallery::layout() {
    _items.clear();
    _texts.clear();
    float top = kLayoutHeight - kMargin;
    _texts.push_back({"아케인 포우: 고양이 마법사의 모험 · 레벨 업! 보스 등장",
                      {kMargin, top - 34},
                      34,
                      Color::white(),
                      true,
                      true});
    std::string error;
    // Without a bold face no outline is made, and draw then leaves out the outline pass when there
    // is none.
    if (Fonts::bold()) _outline = Fonts::bold()->outlined(3, &error);
    _texts.push_back({"Arcane Paws: the cat mage's journey · Level up! 0123456789 +-%",
                      {kMargin, top - 72},
                      30,
                      {0.8f, 0.9f, 1, 1},
                      false});
    top -= 86;

    std::vector<std::pair<std::string, std::vector<const Sprite*>>> sections;
    for (const SpriteAtlas* atlas : Atlases::all()) {
        std::vector<const Sprite*> sprites;
        // Iterates by reference because the addresses kept must be those of the atlas's own
        // sprites, not of loop copies.
        for (const Sprite& s : atlas->sprites())
            sprites.push_back(&s);
        sections.emplace_back(atlas->name(), std::move(sprites));
    }
    _backgrounds.clear();
    for (const std::string& name : Resources::list("Backgrounds")) {
        std::string error;
        // Repeat wrapping lets the background strip show the picture several times across. A
        // picture that fails to load is left out and the rest go on.
        auto texture = Texture::fromFile(Resources::root() / "Backgrounds" / (name + ".png"),
                                         TextureWrap::Repeat, &error);
        if (texture) _backgrounds.push_back(Sprite::fromTexture(texture, 2, name));
    }
    // Pointers are taken in a second pass, once the list has stopped growing, since growth moves
    // its elements.
    std::vector<const Sprite*> backgrounds;
    for (const Sprite& s : _backgrounds)
        backgrounds.push_back(&s);
    if (!backgrounds.empty()) sections.emplace_back("Backgrounds", backgrounds);

    // The largest square cell that fits every section above the widget area.
    float height = top - kWidgetAreaHeight - 2 * kMargin - float(sections.size() + 1) * (kHeaderSize + 14);
    // The height budget above allows 40 units for each heading and gap. With a 1920 high layout
    // and five sections it is 1818 - 220 - 32 - 6 * 40 = 1326.
    float cell = 120;
    // Returns the height all the rows need at cell size c, not their number. The column formula
    // must stay the same as in layoutSection, or the search measures a different grid from the one
    // laid out.
    auto rowsFor = [&](float c) {
        int columns = std::max(1, int((kLayoutWidth - 2 * kMargin) / c));
        float rows = 0;
        for (const auto& [name, sprites] : sections)
            rows += float((int(sprites.size()) + columns - 1) / columns);
        rows += 1; // the materials row
        return rows * c;
    };
    // Shrinks in steps of 2 and stops at 24, whether or not everything fits by then.
    while (cell > 24 && rowsFor(cell) > height)
        cell -= 2;
    for (const auto& [name, sprites] : sections)
        layoutSection(name, sprites, cell, top);

    // Materials on one sprite: plain, hit flash, half dissolved, grey.
    const Sprite* sample = Atlases::get("Icon") ? Atlases::get("Icon")->find("Icon_CatMage") : nullptr;
    if (sample) {
        // Materials, labels and colours are matched by index, so a change to one list must be made
        // in all three.
        _materials = {Material::shared("Sprites-Default"), Material::create("Sprites-Screen"),
                      Material::create("Dissolve"), Material::create("UI-Grey")};
        _materials[2]->setFloat("_Dissolve_Amount", 0.5f);
        const char* labels[] = {"Sprites-Default", "Screen hit", "Dissolve 0.5", "UI-Grey"};
        const Color colors[] = {Color::white(), kHitColour, Color::white(), Color::white()};
        std::vector<const Sprite*> four(4, sample);
        // At the minimum of 110 the four samples take 440 of the 1048 usable units, which leaves
        // the rest of the row for the strips.
        layoutSection("Materials", four, std::max(cell, 110.0f), top);
        for (std::size_t i = 0; i < 4; ++i) {
            // The section just laid out pushed exactly four items, so they are the last four of
            // the list. Each then gets its material, and its material's name in place of the
            // sprite's.
            Item& item = _items[_items.size() - 4 + i];
            item.material = _materials[i].get();
            item.color = colors[i];
            item.label = {labels[i]};
        }
    }
    layoutStrips();
    _widgetArea = {kMargin, kMargin, kLayoutWidth - 2 * kMargin, kWidgetAreaHeight};
    if (widgetBuilder()) widgetBuilder()(_widgetArea);
}

// Beside the material samples: the laser (beam and noise repeating along it) and a field
// background repeated three times across and shifted by a third.
void Gallery::layoutStrips() {
    _strips.clear();
    // The label of the last item tells whether the material row was laid out, so this text must
    // match the last entry of the labels there.
    if (_items.empty() || _items.back().label.empty() || _items.back().label[0] != "UI-Grey") return;
    const Item& last = _items.back();
    // With cells of 110 the last sample ends at 456, so the strips start at 480 and are 1080 - 16
    // - 480 = 584 wide.
    float x = last.cell.x + last.cell.width + 24, width = kLayoutWidth - kMargin - x;
    if (width < 200) return;
    float y = last.cell.y;
    if (const SpriteAtlas* battle = Atlases::get("Battle")) {
        auto beam = battle->repeatingTexture("Laser_Beam");
        auto noise = battle->repeatingTexture("Laser_Noise");
        if (beam) {
            auto laser = Material::create("Laser");
            laser->setTexture("_MainTex", beam);
            laser->setTexture("_Noise", noise);
            laser->setTextureScale("_Noise", {1.5f, 1});
            // The beam repeats once every 128 units: a strip 584 wide shows it about 4.56 times,
            // instead of one stretched copy.
            _strips.push_back(
                {{x, y + last.cell.height - 44, width, 32}, laser, beam, {0, 0, width / 128, 1}, "Laser"});
        }
    }
    if (!_backgrounds.empty()) {
        auto field = Material::create("Background");
        field->setTexture("_MainTex", _backgrounds.front().texture);
        field->setTextureScale("_MainTex", {3, 1});
        field->setTextureOffset("_MainTex", {1.0f / 3, 0});
        // Its upper edge lies 58 below the cell's top, just under the laser's label, whose origin
        // is 56 below. The 18 units beneath leave room for its own label.
        _strips.push_back({{x, y + 18, width, last.cell.height - 76},
                           field,
                           _backgrounds.front().texture,
                           {},
                           "Background " + _backgrounds.front().name + " x3"});
    }
}

// Sorting orders stack the parts: tiles at 0, sprites and strips at 1, labels and outlines at 2,
// headline faces at 3.
void Gallery::draw(SpriteBatch& batch) {
    const auto& font = Fonts::regular();
    const auto& bold = Fonts::bold();
    for (const Item& item : _items) {
        const Sprite& s = *item.sprite;
        float box = item.cell.width - 6;
        float lineHeight = font ? font->lineHeight(kLabelSize) : kLabelSize;
        float labelRoom = lineHeight * float(item.label.size()) + 4;
        // The smaller of the two ratios keeps the proportions. A 200 by 100 sprite in a space 114
        // wide and 90 high gets min(0.57, 0.9) = 0.57 and shows at 114 by 57. The lower bound of 1
        // avoids dividing by a zero size.
        float fit = std::min(box / std::max(s.layoutSize.x, 1.0f),
                             (box - labelRoom) / std::max(s.layoutSize.y, 1.0f));
        Vec2 full = s.layoutSize * fit;
        // Nine-slices are shown stretched wide, so their borders can be checked.
        SpriteDrawMode mode = item.sliced ? SpriteDrawMode::Sliced : SpriteDrawMode::Simple;
        // As wide as the box, and high enough for both borders plus 4 units of middle, but never
        // higher than the space over the label.
        Vec2 slicedSize{box, std::min(box - labelRoom, std::max(full.y, s.border.top + s.border.bottom + 4))};
        if (item.sliced) full = slicedSize;
        Vec2 centre{item.cell.x + item.cell.width / 2,
                    item.cell.y + labelRoom + (item.cell.height - labelRoom) / 2};
        // The sprite is placed by its pivot, so the distance from pivot to middle is taken off. A
        // pivot at the bottom edge of a sprite 57 high moves it down by 28.5, which centres the
        // picture.
        Vec2 shift = centre - Vec2{(0.5f - s.pivot.x) * full.x, (0.5f - s.pivot.y) * full.y};
        // A faint tile behind each sprite shows its extent.
        batch.addRect({item.cell.x + 1, item.cell.y + 1},
                      {item.cell.x + item.cell.width - 1, item.cell.y + item.cell.height - 1}, {},
                      {1, 1, 1, 0.06f}, SortingLayer::UI, 0, nullptr, Texture::white().get());
        // The sliced size is already in layout units and takes a scale of 1; a simple sprite is
        // scaled by the fit instead.
        SpriteRenderer::emit(batch, s, mode, slicedSize, item.sliced ? 1.0f : fit, false, false, item.color,
                             SortingLayer::UI, 1, item.material, [shift](Vec2 p) { return p + shift; });
        for (std::size_t i = 0; font && i < item.label.size(); ++i) {
            // Lines are counted from the bottom: the last one sits 4 units above the cell's edge
            // and an earlier one a line height higher.
            float y = item.cell.y + 4 + lineHeight * float(item.label.size() - 1 - i);
            font->draw(batch, item.label[i], {item.cell.x + 3, y}, kLabelSize, {0.85f, 0.85f, 0.85f, 1},
                       SortingLayer::UI, 2);
        }
    }
    for (const Strip& strip : _strips) {
        const Rect& r = strip.rect;
        batch.addRect({r.x, r.y}, {r.x + r.width, r.y + r.height}, strip.uv, Color::white(), SortingLayer::UI,
                      1, strip.material.get(), strip.texture.get());
        if (font)
            font->draw(batch, strip.label, {r.x, r.y - kLabelSize - 2}, kLabelSize, {0.85f, 0.85f, 0.85f, 1},
                       SortingLayer::UI, 2);
    }
    for (const Text& t : _texts) {
        if (t.outlined && _outline)
            _outline->draw(batch, t.text, t.origin, t.size, {0.62f, 0.28f, 0.85f, 1}, SortingLayer::UI, 2);
        // A bold text falls back to the regular face when there is no bold one, and is left out
        // when neither is loaded.
        const auto& face = t.bold && bold ? bold : font;
        if (face) face->draw(batch, t.text, t.origin, t.size, t.color, SortingLayer::UI, 3);
    }
    if (!widgetBuilder()) {
        const Rect& a = _widgetArea;
        batch.addRect({a.x, a.y}, {a.x + a.width, a.y + a.height}, {}, {1, 1, 1, 0.08f}, SortingLayer::UI, 0,
                      nullptr, Texture::white().get());
        if (font)
            font->draw(batch, "UI 위젯 견본 자리 · UI widget samples go here",
                       {a.x + 20, a.y + a.height / 2 - 10}, 28, {1, 1, 1, 0.6f}, SortingLayer::UI, 2);
    }
}

} // namespace

void GalleryScene::registerScene() {
    SceneManager::registerScene(kName, [] {
        Renderer::setClearColor({0.12f, 0.11f, 0.17f, 1});
        GameObject::create("Gallery")->addComponent<Gallery>();
    });
}

void GalleryScene::setWidgetSampleBuilder(std::function<void(Rect area)> builder) {
    // Layout calls the builder when the gallery is enabled, so one set later has its widgets built
    // at the next enabling. An empty function brings the placeholder back.
    widgetBuilder() = std::move(builder);
}
