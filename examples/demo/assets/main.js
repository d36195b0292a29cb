// The demo game's scripts: one bundle text that runs as the ES module "main"
// and, for the hero's JsBehaviour, as the CommonJS module "hero.cjs" (the
// host decides module kinds by file extension first, then by content).
//
// The text holds no static import or export, so that the CommonJS wrapper
// accepts it; the line below that starts with "import (" is a dynamic import
// of the CommonJS part, and is also what marks the text as an ES module.
const game = (globalThis.demo ??= { ticks: 0, pausedFrames: 0, heroFrames: 0, resumed: false, leader: false });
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

  const loadTheWorld = async () => {
    const request = await RM.LoadAssetAsync("data/levels", CS.TextAsset);
    const levels = JSON.parse(request.GetAsset().text).levels;
    say("levels from an awaited load: " + levels.map((l) => l.name + " (" + l.coins + " coins)").join(", "));

    const hero = await RM.InstantiatePrefabAsync("prefabs/hero");
    say("template prefabs/hero instantiated as " + hero.name + ", parked at x " + hero.transform.localPosition.x);
    hero.transform.localPosition = new CS.Vector3(0, 0, 0);
    const behaviour = hero.GetComponent("JsBehaviour");
    say("the hero answers: " + behaviour.ExecuteCommondEx("hello"));

    RM.LoadAssetRequest("prefabs/hero", (templateRequest) => {
      const sidekick = RM.Instantiate(templateRequest, hero.transform);
      sidekick.name = "sidekick";
      say("a sidekick instantiated under " + sidekick.transform.parent.sceneObject.name + "; the template has " +
          templateRequest._requires.length + " owners");
    });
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
      if (game.ticks === 3 && game.resumed) {
        clearInterval(ticker);
        say("the game is over: quitting through the scripts");
        CS.Application.Quit();
      }
    }, 1000);
  };

  savePreferences();
  askTheSdk();
  loadTheWorld().then(play, (e) => say("loading failed: " + e.message));
}
