// Every text the page itself shows (the game draws its own), in one place to translate. page.js
// picks the language the browser prefers among those here, else the first.
window.ngPageTexts = {
  'zh-CN': {
    title: '星云守卫',
    help: '点击或轻触按钮；拖动来驾驶战机；Esc 返回，F11 全屏。',
    loading: '正在加载',
    // {percent} {done} {total}: the share and the megabytes of everything the page downloads.
    progress: '{percent}% · {done} / {total} MB',
    loadingRest: '正在下载其余内容',
    loadFailed: '加载失败，请检查网络后刷新页面',
    otherTab: '星云守卫已在另一个标签页中运行',
    otherTabDetail: '同一时间只能在一个标签页中游戏，以免进度互相覆盖。',
    playHere: '在这里玩',
    waitingForOtherTab: '正在等待另一个标签页保存进度…',
    takenOver: '游戏已在另一个标签页中打开，这里的进度已保存，游戏已停止。',
    takeBack: '回到这里玩',
    // {reason}: one of the reasons below.
    noStorage: '进度无法保存：{reason}。本次游戏的进度会在关闭页面后丢失。',
    noIndexedDb: '浏览器不支持本地存储',
    storageBlocked: '浏览器禁止了本地存储',
    storeFailed: '进度未能写入浏览器存储',
    rotate: '请竖屏游戏',
    rotateDetail: '把手机竖过来，游戏会从暂停处继续。',
    fullscreen: '全屏',
    closed: '游戏已关闭，刷新页面可再次游戏。',
  },
};
