// Where the game's buttons sit, in the 1080 × 1920 reference points a
// script's `pointer` lines use (their centres, read off the screens'
// screenshots). A test taps these with real touches and then checks, by the
// state line, that the screen it meant to reach opened, so a moved button
// fails the step that taps it, by name.
export const BUTTONS = {
  'DailyBonusWindow/Button_GetBonus': { x: 540, y: 1300 },
  'MainMenuWindow/Button_Play': { x: 540, y: 840 },
  'MainMenuWindow/Button_Customization': { x: 540, y: 1090 },
  'MainMenuWindow/Button_Shop': { x: 540, y: 1282 },
  'ChoseModeWindow/Button_Mode_Player_vs_Player': { x: 540, y: 720 },
  'ChoseModeWindow/Button_Mode_Player_vs_AI': { x: 540, y: 1120 },
  'Button_Next': { x: 770, y: 1730 },
  'DifficultyWindow/Button_Normal_AI': { x: 540, y: 960 },
  'NumberOfGoalsWindow/Button_SetGoals_Start_3': { x: 252, y: 756 },
  'FinishAIWindow/Button_GoHome': { x: 540, y: 1460 },
  'VandraBannerWindow/Button_Close': { x: 540, y: 1420 },
  'ShopWindow/Button_Purchase_crystal_pack1': { x: 790, y: 740 },
  'ShopWindow/Button_Purchase_crystal_pack2': { x: 296, y: 1330 },
  'ShopWindow/Button_Back': { x: 540, y: 1750 },
  'PurchaseDialog/Button_Buy': { x: 740, y: 1260 },
  'PurchaseDialog/Button_Cancel': { x: 340, y: 1260 },
  'Tab_Puck': { x: 540, y: 410 },
  'PuckCell_4/Button_Buy': { x: 540, y: 1166 },
  'CustomizationWindow/Button_Back': { x: 540, y: 1728 },
};

// The strikers' places at the start of a match: world (0, ∓3.6) on the table.
export const BOTTOM_STRIKER = { x: 540, y: 1651 };
export const TOP_STRIKER = { x: 540, y: 269 };

// The reference point of a world point of the table (the camera shows 10
// world units over the 1920 reference points, centred on the origin).
export function worldPoint(x, y) {
  return { x: 540 + 192 * x, y: 960 - 192 * y };
}

// The reference point of a button by its path; throws for a button not listed.
export function button(path) {
  const at = BUTTONS[path];
  if (!at) throw new Error(`no place is known for the button "${path}" (tests/web/Layout.mjs)`);
  return at;
}
