// The demo game's scripts: one bundle text that runs as the ES module "main"
// and, for the hero's JsBehaviour, as the CommonJS module "hero.cjs" (the
// host decides module kinds by file extension first, then by content).
//
// The text holds no static import or export, so that the CommonJS wrapper
// accepts it; the line below that starts with "import (" is a dynamic import
// of the CommonJS part, and is also what marks the text as an ES module.
const game = (globalThis.demo ??= { ticks: 0, pausedFrames: 0, heroFrames: 0, resumed: false, leader: false,
                                     crateClicks: 0 });
const say = (text) => console.log("[demo] " + text);

if (typeof module === "object") {
  // ---- CommonJS "hero.cjs": fills the delegates of the hero's JsBehaviour ----
  module.exports.bind = (hero) => {
    say("hero.cjs binds the JsBehaviour of " + hero.sceneObject.name);
    hero.jsStart = () => say(hero.sceneObject.name + " starts at x " + hero.transform.localPosition.x);
    // The first one bound leads: it counts the frames and ends the pause.
    const leads = !game.leader;
    game.leader = true;
    if (!leads) return;
    hero.jsUpdate = () => {
      game.heroFrames++;
      // Components still step while the game is paused: the hero resumes it.
      if (CS.AppController.IsGamePause() && ++game.pausedFrames === 30) {
        say("the hero resumes the game after " + game.pausedFrames + " paused frames");
        game.resumed = true;
        CS.AppController.ResumeGame();
      }
    };
    hero.jsExecuteCommandEx = (command) => "hero heard " + command;
  };
  module.exports.motto = "one step at a time";
} else {
  // ---- ES module "main" ----
  const RM = CS.AAHelper.ResourceMgr;
  const SDK = CS.VQ.SDK;
  say("main starts as an ES module");
import ("hero.cjs").then((heroModule) => say("main imported hero.cjs: motto \"" + heroModule.motto + "\""));

  const app = CS.AppController.Singleton;
  app.jsOnApplicationQuit = () => say("quit hook: " + game.ticks + " ticks, the hero stepped " + game.heroFrames + " frames");

  const savePreferences = () => {
    const runs = CS.PlayerPrefsEx.GetInt("demo.runs", 0) + 1;
    CS.PlayerPrefsEx.SetInt("demo.runs", runs);
    CS.PlayerPrefsEx.SetString("demo.player", "Ada");
    CS.PlayerPrefsEx.Save();
    say("preferences written and read back: runs " + CS.PlayerPrefsEx.GetInt("demo.runs", 0) + ", player " +
        CS.PlayerPrefsEx.GetString("demo.player", "?"));
    try {
      CS.PlayerPrefsEx.SetInt("demo.best");  // one argument short
    } catch (e) {
      say("caught: " + e.message.split("\n")[0]);
    }
  };

  const askTheSdk = () => {
    // No handler binds this key: the bus answers at once.
    const platform = new SDK.SdkParam();
    platform.onResult = (r) => say("SDK Msg_SDK_GetPlatform answered " + r.statusCode + ": " + r.jsonData);
    SDK.SdkMgr.CallSdk(SDK.MessageDefine.Msg_SDK_GetPlatform, platform);
    // The common configuration (its answer's receiver comes with it), then the
    // login: both travel through the simulated publisher SDK to canned answers.
    const config = new SDK.SdkParam();
    config.onResult = (r) => say("common configuration answered " + r.statusCode + ": " + r.jsonData);
    SDK.SdkMgr.CallSdk(SDK.MessageDefine.Msg_SDK_GetCommonConfig, config);
    const login = new SDK.SdkParam();
    login.data = JSON.stringify({ loginOption: 1 });
    login.onResult = (r) => {
      const record = JSON.parse(r.jsonData || "{}");
      say("login answered " + r.statusCode + ": uid " + record.uid);
    };
    SDK.SdkMgr.CallSdk(SDK.MessageDefine.Msg_SDK_Login, login);
  };

  // ---- points of the scripting guide (docs/scripting.md) ----
  const followTheGuide = (hero) => {
    // Out parameters are one-element boxes that the host writes.
    const x = [0], y = [0], z = [0];
    CS.QuorvObjectExtends.GetPosition(hero, x, y, z);
    say("out parameters: the hero stands at " + [x[0], y[0], z[0]].join(","));
    // Host objects are logged in their host text form.
    CS.Log.log("[demo] the hero in the log:", hero);
    // A tween given NaN raises the binding's error before anything moves.
    try {
      CS.QuorvObjectExtends.DOLocalMove(hero.transform, NaN, 0, 0, 1);
    } catch (e) {
      say("caught: " + e.message.split("\n")[0]);
    }
    // Any value of the save subset has save bytes, not only dictionaries.
    say("save bytes of a list: " + CS.QuorvObjectExtends_Ex.Serialize(["meadow", 3]).length);
    CS.QuorvObjectExtends_Ex.GC_Collect();
  };

  // ---- screenshots: a screen captured with its UI and saved in the gallery
  // (resolved once saved, or a second later when the save fails, which logs
  // why). The game's screens are taken one after another (a capture is kept
  // until it is saved), once the loading panel is gone. ----
  const shots = CS.Mgrs.ScreenCapture;
  // `hidden` is an object put away for the picture, `shown` a component
  // switched on for it.
  const shootNow = (what, hidden, shown) => new Promise((done) => {
    if (hidden) hidden.SetActive(false);
    if (shown) shown.enabled = true;
    shots.CaptureWithUI(() => {
      if (hidden) hidden.SetActive(true);
      if (shown) shown.enabled = false;
      shots.Save(() => {
        say("screen \"" + what + "\" captured and saved in the gallery");
        done();
      });
      setTimeout(done, 1000);
      game.shot = Object.assign(game.shot || {}, {[what]: true});
    });
  });
  // The game's screens wait for the loading panel's own picture too.
  let shooting = new Promise((open) => { game.openShots = open; }).then(() => game.loadingShot);
  const shoot = (what, hidden, shown) => (shooting = shooting.then(() => shootNow(what, hidden, shown)));
  game.shoot = shoot;

  const loadTheWorld = async () => {
    const request = await RM.LoadAssetAsync("data/levels", CS.TextAsset);
    const levels = JSON.parse(request.GetAsset().text).levels;
    say("levels from an awaited load: " + levels.map((l) => l.name + " (" + l.coins + " coins)").join(", "));
    await showMenu(levels);
    shoot("menu");

    const hero = await RM.InstantiatePrefabAsync("prefabs/hero");
    say("template prefabs/hero instantiated as " + hero.name + ", parked at x " + hero.transform.localPosition.x);
    hero.transform.localPosition = new CS.Vector3(0, 0, 0);
    followTheGuide(hero);
    const behaviour = hero.GetComponent("JsBehaviour");
    say("the hero answers: " + behaviour.ExecuteCommondEx("hello"));

    RM.LoadAssetRequest("prefabs/hero", (templateRequest) => {
      const sidekick = RM.Instantiate(templateRequest, hero.transform);
      sidekick.name = "sidekick";
      say("a sidekick instantiated under " + sidekick.transform.parent.sceneObject.name + "; the template has " +
          templateRequest._requires.length + " owners");
    });
  };

  // ---- the stage: a template whose description writes a UIVariables list,
  // JsBehaviour args and a JsNodeSprite's Property; the crate answers the
  // taps of the --input file through the engine's pointer input ----
  const setUpTheStage = async () => {
    const stage = await RM.InstantiatePrefabAsync("prefabs/stage");
    const vars = stage.GetComponent("UIVariables");
    const holder = stage.GetComponent("JsBehaviour");
    const crate = holder.GetArgValue("crate");
    say("the stage's variables: " + vars.Get("crateName") + ", reward " + vars.Get("reward") + ", object " +
        vars.Get("crateObject").name + "; its JsBehaviour has " + holder.GetArgCount() + " args: " +
        crate.sceneObject.name + " and " + holder.GetArgValue("camera").name);
    // The game screen's sprites (small PNGs packed with the game); once all
    // are shown the screen is captured without the menu over it.
    const pictures = [["sun", "media/sun"], ["ground", "media/ground"], ["crate", "media/crate"]];
    let shown = 0;
    for (const [path, address] of pictures) {
      const renderer = stage.transform.Find(path).sceneObject.GetComponent("SpriteRenderer");
      RM.SetSpriteAsync(renderer, address, () => {
        if (++shown < pictures.length) return;
        say("the stage shows its sprites: " + pictures.map(([p]) => p).join(", "));
        shoot("stage", game.menu);
      });
    }
    crate.JsOnClick = () => {
      game.crateClicks++;
      if (game.crateClicks === 1) {
        say("the " + vars.Get("crateName") + " was tapped: " + crate.Property[0].stringValue + ", +" + vars.Get("reward") +
            " coins");
      }
    };
  };

  // ---- press handling: a long-press button and a double-click button of the
  // menu, pressed by the --input file; their steps are logged ----
  const showPressButtons = (menu, press) => {
    const hold = menu.transform.Find("hold").sceneObject;
    const lp = hold.GetComponent(CS.ButtonLongPress);
    let repeats = 0;
    lp.onClick.AddListener(() => say("menu: hold button tapped"));
    lp.onPressStart.AddListener(() => say("menu: long press started (press " + lp.IsPress + ")"));
    lp.onPress.AddListener(() => ++repeats);
    // The description binds onPressEnd to show the "done" mark; the script adds its own listener.
    lp.onPressEnd.AddListener(() => {
      const mark = hold.transform.Find("done").sceneObject;
      say("menu: long press ended after " + (repeats > 1 ? "several" : repeats) + " repeats, done mark " +
          (mark.activeSelf ? "shown" : "hidden") + " by the authored listener");
      press("hold");
    });

    // Double-click mode counts the clicks the scripts report: the ButtonEx on
    // the same object reports its clicks; the window runs while the pointer is held.
    const twice = menu.transform.Find("double").sceneObject;
    const counter = twice.GetComponent(CS.ButtonLongPress);
    const button = twice.GetComponent(CS.ButtonEx);
    button.onClick.AddListener(() => {
      counter.OnPointerClick(null);
      say("menu: double-click button clicked (" + (button.currentSelectionState === 3 ? "selected" : "?") + ")");
    });
    counter.onDoubleClick.AddListener(() => {
      say("menu: double click inside " + counter.doubleClickIntervalTime + " s");
      press("double");
    });
  };

  // ---- the menu screen: a template written in the bundle's scene description,
  // its widgets driven through their bindings and pressed by the --input file ----
  const showMenu = async (levels) => {
    const menu = await RM.InstantiatePrefabAsync("prefabs/menu");
    game.menu = menu;
    menu.transform.localPosition = new CS.Vector3(0, 0, 0);
    const part = (path, type) => menu.transform.Find(path).sceneObject.GetComponent(type);
    const textOf = (object, path) => object.transform.Find(path).sceneObject.GetComponent("Text");
    const pressed = new Set();
    const press = (what) => {
      game.menuPressed = true;
      pressed.add(what);
      if (pressed.size === 8) game.menuDone = true;
    };

    const tabs = part("tabs", "TabGroup");
    const tabNames = ["play", "shop", "mail"];
    // No layout group places the clones here: each filler sets its place.
    tabs.onCreateItem = (tab, i) => {
      tab.transform.localPosition = new CS.Vector3(200 * (i - 1), 0, 0);
      textOf(tab, "name").text = tabNames[i];
      tab.GetComponent("Button").onClick.AddListener(() => {
        tabs.curChoose = i;
        say("menu: tab " + tabNames[i] + " chosen (" + tabs.curChoose + ")");
        press("tab");
      });
    };
    tabs.InitTabBtns(tabNames.length);
    tabs.curChoose = 0;

    const speed = part("speed", "DropList");
    const speeds = ["slow", "normal", "fast"];
    speed.InitDropListOptions(speeds.length, 1, (option, i) => {
      option.transform.parent.localPosition = new CS.Vector3(0, -70 * i, 0);  // one option per row
      textOf(option, "name").text = speeds[i];
      option.GetComponent("Button").onClick.AddListener(() => {
        speed.curChoose = i;
        speed.Hide();
        say("menu: speed " + speeds[i] + " chosen, caption " + speed.curChooseText.text);
        press("speed");
      });
    });
    speed.curChoose = 1;

    const sound = part("sound", "IUIGroup");
    sound.OnValueChange.AddListener((toggle) => {
      say("menu: sound " + toggle.sceneObject.name + " on, " + sound.GetToggleOnCount() + " of " + sound.items.length);
      press("sound");
    });

    const list = part("levels", "UIScrollView");
    list.Init((i, cell) => {
      cell.transform.localPosition = new CS.Vector3(0, -70 * i, 0);
      textOf(cell, "name").text = levels[i].name;
      cell.GetComponent("Button").onClick.AddListener(() => {
        say("menu: level " + levels[i].name + " picked from the pooled list");
        press("level");
      });
    });
    list.ShowList(levels.length);

    const dots = CS.Mgrs.RedDotMgr;
    const badge = part("mail/dot", "RedDotItem");
    dots.AddRed(1, 2);
    say("menu: red dot on mail shows " + textOf(badge.sceneObject, "count").text);
    part("mail", "Button").onClick.AddListener(() => {
      dots.SetManualHide(1);
      say("menu: mail opened, red dot hidden by hand (" + dots.IsManualHide(1) + ")");
      press("mail");
    });
    showPressButtons(menu, press);
    say("menu: " + tabNames.length + " tabs, " + speeds.length + " speeds, " + sound.items.length + " sound toggles, " +
        levels.length + " levels");

    showMenuTexts(part, press);
  };

  // ---- the menu's texts: a gradient title (authored in the description), a
  // value polygon the scripts refresh, a typewriter story, and a hyperlink
  // the scripts answer (tapped by the --input file) ----
  const showMenuTexts = (part, press) => {
    const stats = part("stats", "PolygonDraw");
    stats.RefreshValues(90, 40, 100, 60, 20, 0);
    const story = part("story", "TextTypeWriter");
    story.onDialogFinish = () => say("menu: the story is told: " + part("story", "Text").text);
    story.Play("a <color=#FFD040>golden</color> crate waits", 0.05);
    part("rules", "HyperlinkText").jsOnHyperLinkClick = (target) => {
      say("menu: the link \"" + target + "\" was tapped");
      press("link");
    };
    setTimeout(() => {
      const title = part("title", "Text");
      say("menu: the title " + title.text + " has a " + title.GetMesh().currentVertCount + "-vertex gradient mesh, the " +
          stats.sideCount + "-sided value polygon " + part("stats", "Image").GetMesh().currentVertCount + " vertices");
    }, 200);
  };

  const play = () => {
    setTimeout(() => say("a half-second timer fired"), 500);
    const ticker = setInterval(() => {
      game.ticks++;
      say("tick " + game.ticks);
      if (game.ticks === 2) {
        say("pause");
        CS.AppController.PauseGame();
      }
      // The menu's presses come from the --input file (from 4.5 s on): once
      // they have begun the game waits for the last of them; a run without
      // them ends a few ticks later.
      const menuSettled = game.menuDone || (!game.menuPressed && game.ticks >= 6) || game.ticks >= 12;
      const crateSettled = game.crateClicks > 0 || game.ticks >= 6;
      const walkSettled = (game.walkDone && game.tipDone && game.shot?.["yard, arrived"]) || game.ticks >= 12;
      const widgetsSettled = game.widgetsDone || game.ticks >= 16;
      // A slow machine (a sanitizer build) takes its screenshots late.
      const shotsSettled = (game.shot && game.shot.menu && game.shot.stage) || game.ticks >= 20;
      if (game.ticks >= 3 && game.resumed && crateSettled && menuSettled && walkSettled && widgetsSettled &&
          shotsSettled) {
        clearInterval(ticker);
        say("the game is over: quitting through the scripts");
        CS.Application.Quit();
      }
    }, 1000);
  };

  // ---- textures, fonts, curves and skeletons ----
  const showMedia = async () => {
    const banner = (await RM.LoadAssetAsync("media/banner", CS.TextureAsset)).GetAsset().texture;
    const bottomLeft = banner.GetPixel(0, 0);
    say("texture media/banner: " + banner.width + " x " + banner.height + ", bottom-left pixel " +
        [bottomLeft.r, bottomLeft.g, bottomLeft.b].map((c) => Math.round(c * 255)).join(","));
    const drawn = new CS.Texture2D(2, 2);
    drawn.SetPixel(1, 1, new CS.Color(0, 1, 0, 1));
    drawn.Apply();
    const copy = new CS.Texture2D(1, 1);
    copy.LoadImage(drawn.EncodeToPNG());
    say("a texture drawn by the scripts comes back from PNG as " + copy.width + " x " + copy.height +
        " with green " + copy.GetPixel(1, 1).g + " at its top-right");
    say("three bytes that are no PNG load as " + copy.LoadImage([1, 2, 3]) + "; the texture stays " + copy.width + " x " +
        copy.height);
    const icons = (await RM.LoadAssetAsync("media/icons", CS.SpriteAtlasAsset)).GetAsset();
    const sky = icons.GetSpriteRect("sky");
    say("atlas media/icons: " + icons.spriteNames.join(", ") + "; sky at " + [sky.x, sky.y, sky.width, sky.height].join(","));

    const font = CS.Font.defaultFont;
    say("default font " + font.familyName + ": \"Tavrin\" is " + font.MeasureWidth("Tavrin", 20).toFixed(1) +
        " px wide at 20 px, lines " + font.GetLineHeight(20).toFixed(1) + " px apart; a private-use character is " +
        (font.HasCharacter("\u{10FFFD}") ? "there" : "missing"));
    const pop = await RM.LoadAniCurveAsync_Tessar("media/pop");
    say("curve media/pop lasts " + pop.duration + " s and ends at " + pop.Evaluate(pop.duration));

    const hero = CS.SceneObject.Find("hero");
    const skeleton = hero.AddComponent("SkeletonComponent");
    say("the hero's skeleton has " + (skeleton.state === null ? "no state" : "a state") + " before its data");
    await new Promise((done) => RM.LoadSkeloSkeletonDataAssetAsync("media/hero", hero, (asset) => {
      skeleton.skeletonData = asset.skeletonData;
      done();
    }));
    skeleton.SetAnimation("run", true);
    say("skeleton " + skeleton.skeletonData.name + " (" + skeleton.clipNames.join(", ") + ") plays " +
        skeleton.animationName + ", loop " + skeleton.loop);
    try {
      skeleton.SetAnimation("fly", false);
    } catch (e) {
      say("caught: " + e.message.split("\n")[0]);
    }
    setTimeout(() => {
      const advanced = skeleton.state.GetTrackTime(0) > 0 || skeleton.state.inSetupPose === false;
      skeleton.OnBecameInvisible();
      skeleton.ClearState();
      say("the skeleton advanced on the frames: " + advanced + "; after ClearState it plays [" +
          skeleton.animationName + "] in its setup pose: " + skeleton.state.inSetupPose + ", visible " + skeleton.isVisible);
    }, 300);
  };

  // ---- the first screen: the loading panel of the first scene. Its closing
  // bar started with the game; once full the panel is the scripts' to hide. ----
  const loading = CS.SceneObject.Find("LoadingPanel").GetComponent("Panel_LoadingHotupdate");
  const asked = loading.txtHotUpdateTip.text;
  say("loading panel: " + (asked ? "the player confirmed \"" + asked + "\"" : "nothing to download") +
      "; " + loading.LoadingText.text);
  // Its picture halfway through the closing bar.
  game.loadingShot = new Promise((taken) => setTimeout(() => shootNow("loading panel").then(taken), 700));
  loading.onFinish = () => {
    say("loading panel: the closing bar is full (" + loading.ProgressFront.fillAmount + ") at \"" +
        loading.LoadingText.text + "\"; the panel hides");
    loading.sceneObject.SetActive(false);
    game.openShots();
  };
  setTimeout(() => game.openShots(), 5000);  // a panel that never finishes holds no screen back

  savePreferences();
  askTheSdk();
  loadTheWorld().then(showMedia).then(setUpTheStage).then(play, (e) => say("loading failed: " + e.message));
}

// ---- The script surface (ES module "main" only): instance forms of the
// extension libraries on the handles themselves, and the platform's own
// members (a text, a button's click event, transform members). ----
if (typeof module !== "object") {
  const Q = CS.QuorvObjectExtends;
  // A coin: scene-object and transform forms called on the handles.
  const coin = new CS.SceneObject("coin");
  coin.SetPosition(1, 2, 0);
  coin.transform.setX(4);  // an older transform library member on the transform
  coin.transform.localScale = new CS.Vector3(2, 2, 2);
  const x = [0], y = [0], z = [0];
  coin.GetPosition(x, y, z);
  say("the coin is at " + [x[0], y[0], z[0]].join(", ") + ", scaled " + coin.transform.localScale.x +
      ", same as the static form: " + (Q.GetInstanceIDEx(coin) === coin.GetInstanceIDEx()));

  // A label and a button: the platform's members.
  const panel = new CS.SceneObject("panel");
  const label = panel.AddComponent(CS.Text);
  const button = panel.GetOrAddComponentEx(CS.Button);
  let coins = 0;
  const collect = () => {
    coins += 10;
    label.text = "coins: " + coins;
  };
  button.onClick.AddListener(collect);
  button.onClick.Invoke();
  button.onClick.Invoke();
  button.onClick.RemoveListener(collect);
  button.onClick.Invoke();  // no listener left
  label.SetTextColor(1, 0.8, 0, 1);
  say("the label reads \"" + label.text + "\" in " + (label.color.g === 0.800000011920929 ? "gold" : "?") +
      "; the button has " + button.onClick.GetPersistentEventCount() + " listeners");

  // IsNull on any handle: a destroyed object reads as null once it is gone.
  CS.SceneObject.Destroy(coin);
  setTimeout(() => say("after its destruction the coin is null: " + coin.IsNull() + ", the panel: " + panel.IsNull()), 100);

  // A translated greeting, after a change to English. (On a first start the
  // settled language's table was asked for before the package was there.)
  setTimeout(() => {
    const L = CS.Mgrs.LanguageMgr;
    const greeting = new CS.SceneObject("greeting");
    const text = greeting.AddComponent(CS.Text);
    greeting.AddComponent(CS.AutoTranslate).SetTextByKey("demo_greeting");
    const show = () => say("greeting in language " + L.curLanguage + ": " + text.text + " (font " + text.font?.name + ")");
    L.ChangeLanguage(2, show);
  }, 100);
}

// ---- The walk yard (ES module "main" only): a character walks a navigation
// mesh across two walk regions, its depth order following the region it
// stands in, and a tip floats up over the yard when it arrives. The yard
// lies at x 100 and on, away from the stage's crate and its taps; its own
// camera draws into a screen texture, and the window showing that texture is
// switched on for the yard's two pictures: the character setting out behind
// the fence of the lower region (drawn at order 450, between the regions'
// 300 and 600), and arrived in front of the gate of the upper one. ----
if (typeof module !== "object") {
  const RM = CS.AAHelper.ResourceMgr;
  const walkTheYard = async () => {
    const yard = await RM.InstantiatePrefabAsync("prefabs/walk");
    yard.transform.localPosition = new CS.Vector3(0, 0, 0);  // instances arrive parked
    const walker = yard.transform.Find("walker").sceneObject;
    const skeleton = walker.GetComponent("SkeletonComponent");
    await new Promise((done) => RM.LoadSkeloSkeletonDataAssetAsync("media/hero", walker, (asset) => {
      skeleton.skeletonData = asset.skeletonData;
      done();
    }));
    const yardWindow = yard.transform.Find("window").sceneObject.GetComponent("Canvas");
    yardWindow.enabled = false;
    // The skeleton is not painted: a sprite stands for it, drawn at the
    // skeleton's depth order.
    const body = walker.transform.Find("body").sceneObject.GetComponent("SpriteRenderer");
    const sprites = [[body, "media/walker"], [yard.transform.Find("fence"), "media/fence"],
                     [yard.transform.Find("gate"), "media/fence"]];
    await Promise.all(sprites.map(([holder, address]) => new Promise((shown) => {
      const renderer = holder.sceneObject.GetComponent("SpriteRenderer");
      RM.SetSpriteAsync(renderer, address, shown);
    })));
    const detector = walker.GetComponent("WalkRegionDetector");
    // Told at every physics step; each region is logged when first entered
    // (at the corner the walker's box touches both for a few steps).
    const entered = new Set();
    detector.jsOnWalkregionOrdersort = (region) => {
      body.sortingOrder = detector.meshRenderer.sortingOrder;
      const name = region.sceneObject.name;
      if (entered.has(name) || detector.meshRenderer.sortingOrder !== region.order * 100) return;
      entered.add(name);
      say("walk: in region " + name + " (order " + region.order + "), drawn at order " + detector.meshRenderer.sortingOrder);
    };
    const nav = walker.GetComponent("NavComponent");
    nav.Init(walker.GetComponent("NavMeshAgent2D"), detector, skeleton);
    const tips = CS.Mgrs.TextTipMgr;
    tips.SetTextType(1, yard.transform.Find("tips/tip").sceneObject.GetComponent("TextTipItem"));
    // The yard's navigation data joins the navigation system when it starts.
    await new Promise((done) => setTimeout(done, 100));
    await game.shoot("yard", null, yardWindow);
    say("walk: from (107, 1) to (101, 7) at speed " + nav.moveSpeed);
    nav.NavToPositon(true, 101, 7, (result) => {
      const p = walker.transform.position;
      say("walk: arrived (" + result + ") near (" + Math.round(p.x) + ", " + Math.round(p.y) + "), facing " + nav.GetDir() +
          ", clip " + skeleton.animationName);
      game.walkDone = true;
      floatATip(yard);
      game.shoot("yard, arrived", null, yardWindow);
    }, "run", "run", null, 0.5, false);
  };
  const floatATip = (yard) => {
    const layer = yard.transform.Find("tips");
    CS.Mgrs.TextTipMgr.Show("+1 step", new CS.Vector3(0, 40, 0), 1);
    const tip = layer.GetChild(layer.childCount - 1);
    say("tip: \"" + tip.sceneObject.GetComponent("Text").text + "\" shows at y " + tip.localPosition.y);
    // The tip's own authored tween has restarted from where it was shown.
    tip.sceneObject.GetComponent("TweenAnimation").tween.OnComplete(() => {
      say("tip: floated up to y " + Math.round(tip.localPosition.y));
    });
    setTimeout(() => {
      game.tipDone = true;
      say("tip: back in the cache after its show time: " + (CS.Mgrs.TextTipMgr.GetItemInCache(1, false) !== null));
    }, 1500);
  };
  walkTheYard().catch((e) => say("the walk yard failed: " + e.message));
}

// ---- UI animations and tween utilities (ES module "main" only): the menu's
// shop button presses and pops (pressed by the --input file at 6 s), its coin
// counter rolls to a new number, and a gem flies to the bag. Each logs its
// steps as it sees them. ----
if (typeof module !== "object") {
  const find = (name) => CS.SceneObject.Find(name);
  const waitForMenu = (then) => {
    const poll = setInterval(() => {
      if (!find("coin_counter")) return;
      clearInterval(poll);
      then();
    }, 50);
  };
  waitForMenu(() => {
    // The counter rolls 10 -> 15 with a pulse per shown number; the texts it shows are kept.
    const counter = find("coin_counter");
    const text = counter.GetComponent(CS.Text);
    const shown = [text.text];
    counter.GetComponent("CommonAnim_NumberChange").SetNumber_ScaleAnim(15);
    say("the coin counter rolls from " + text.text + " to 15");
    const watch = setInterval(() => {
      if (shown[shown.length - 1] !== text.text) shown.push(text.text);
      if (text.text === "15") {
        clearInterval(watch);
        say("the coin counter showed " + shown.join(" ") + ", ending at 15");
      }
    }, 10);

    // The gem pops, spreads and flies along its curve into the bag, shrinking.
    const gem = find("gem"), bag = find("bag");
    const flight = CS.TweenUtil.FlyTo(gem.transform, bag.transform.localPosition, 30, () => {
      const at = gem.transform.localPosition, goal = bag.transform.localPosition;
      const inside = Math.abs(at.x - goal.x) < 0.5 && Math.abs(at.y - goal.y) < 0.5;
      say("the gem reached the bag: " + inside + ", scaled " + gem.transform.localScale.x.toFixed(1));
    });
    say("a gem flies to the bag over " + (flight.Duration() > 0.4 ? "a pop and a flight" : "?"));

    // The shop button: the press scales it up, the release pops it back.
    const button = find("shop_button");
    let pressedIn = false;
    const press = setInterval(() => {
      const s = button.transform.localScale.x;
      if (!pressedIn && s > 1.15) {
        pressedIn = true;
        say("the shop button pressed in to " + s.toFixed(2));
      } else if (pressedIn && Math.abs(s - 1) < 0.001) {
        clearInterval(press);
        say("the shop button popped back to " + s.toFixed(2));
      }
    }, 10);
  });
}
// ---- The widget corner (ES module "main" only), at the screen's right edge,
// away from the other screens' taps: a level list in a circular scroll view
// scrolled by a drag, a grouped list opened and closed, a name typed into an
// input field, a rolling coin count, a scratch card erased by a drag, and the
// tutorial's click through its blocker. The drags, taps and typing come from
// the --input file from 11 s on. ----
if (typeof module !== "object") {
  const RM = CS.AAHelper.ResourceMgr;
  const done = new Set();
  const step = (what) => {
    done.add(what);
    if (done.size === 4) game.widgetsDone = true;
  };
  const liveNames = (content) => {
    const out = [];
    for (let i = 0; i < content.childCount; i++) {
      const o = content.GetChild(i).sceneObject;
      if (o.activeSelf && /^[0-9]/.test(o.name)) out.push(o.name);
    }
    return out.sort((a, b) => parseInt(a) - parseInt(b) || a.localeCompare(b));
  };
  const showWidgets = async () => {
    const corner = await RM.InstantiatePrefabAsync("prefabs/widgets");
    corner.transform.localPosition = new CS.Vector3(0, 0, 0);
    const find = (path) => corner.transform.Find(path).sceneObject;
    const levelNames = Array.from({ length: 40 }, (_, i) => "level " + (i + 1));

    // The level list: 40 levels, objects only for the four or five in view.
    const levels = find("levels");
    levels.GetComponent("ScrollRect").content = find("levels/content").transform;
    const list = levels.GetComponent("CircularScrollView.UICircularScrollView");
    list.Init((cell, index) => { cell.transform.Find("name").sceneObject.GetComponent("Text").text = levelNames[index - 1]; });
    list.ShowList(levelNames.length);
    const listContent = find("levels/content").transform;
    say("widgets: level list of " + levelNames.length + " shows cells " + liveNames(listContent).join(",") + " (" +
        listContent.childCount + " objects)");
    levels.GetComponent("ScrollRect").onValueChanged.AddListener((v) => {
      if (done.has("list") || v.y > 0.99) return;
      say("widgets: the drag scrolled the list to " + v.y.toFixed(2) + "; cells " + liveNames(listContent).join(",") +
          " in view, still " + listContent.childCount + " objects");
      step("list");
    });

    // The grouped list: two groups, the second closed and opened again.
    const groups = find("groups");
    groups.GetComponent("ScrollRect").content = find("groups/content").transform;
    const grouped = groups.GetComponent("CircularScrollView.UICircularScrollView");
    grouped.Init(null);
    grouped.ShowList("2|3");
    const groupContent = find("groups/content").transform;
    say("widgets: grouped list shows " + liveNames(groupContent).join(","));
    grouped.OnClickExpand(groupContent.Find("1").sceneObject);
    say("widgets: group 2 closed: " + liveNames(groupContent).join(","));
    grouped.OnClickExpand(groupContent.Find("1").sceneObject);
    say("widgets: group 2 opened again: " + liveNames(groupContent).join(","));

    // The name field: tapped, typed into and submitted by the input file.
    const field = find("name").GetComponent("InputField");
    field.onSubmit.AddListener((name) => {
      say("widgets: the player typed their name \"" + name + "\" (label \"" + field.textComponent.text + "\")");
      step("name");
    });

    // The coin count rolls from 0 to 250.
    const coins = find("coins").GetComponent("NumberTextComponent");
    coins.text = "250";
    setTimeout(() => {
      say("widgets: the coin count rolled to " + coins.text);
      step("coins");
    }, 800);

    // The scratch card: a cover of 64 x 64 pixels over the prize.
    const card = find("card").AddComponent("ScratchCardUI");
    card.scratchTexture = new CS.Texture2D(64, 64);
    card.backgroundTexture = new CS.Texture2D(4, 4);
    card.brushSize = 24;

    // The tutorial: the blocker lets a click through to the start button.
    find("guide/start").GetComponent("Button").onClick.AddListener(() => say("widgets: the guide's click reached the start button"));
    const through = CS.Mgrs.VirtualMouse;
    through.SendClickEvent(1525, 110, (e, name, penetrate) => (penetrate ? name === "icon" : false), (e) => true);
    return card;
  };
  showWidgets().then((card) => {
    // The card's grid is recomputed every half second: wait for the drag's marks.
    const watch = setInterval(() => {
      const grid = card.GridErasureRatios;
      const scratched = grid.filter((f) => f > 0).length;
      if (scratched === 0) return;
      clearInterval(watch);
      say("widgets: the drag erased " + scratched + " of 16 card cells, the most " + Math.max(...grid).toFixed(2));
      step("card");
    }, 500);
  }, (e) => say("the widget corner failed: " + e.message));
}
