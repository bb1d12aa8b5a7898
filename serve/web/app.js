// app.js -- the page of one program: holds the session (answers and data
// files), sends the whole of it with every run, shows what the run gives.
// The server keeps nothing between requests; this page keeps everything,
// in memory and in localStorage, so a reload or a restart loses nothing.
"use strict";

(function () {
  const body = document.body;
  const program = body.dataset.program;
  if (!program) return;
  const key = "flowbench-serve:" + program;
  const $ = (id) => document.getElementById(id);

  // The session: answers (strings, one per line of answers.txt) and data
  // files (name -> Uint8Array).
  let answers = [];
  let files = new Map();
  let last = null;  // the last run's result
  let seq = 0;      // runs sent; an answer to an older one is dropped
  let urls = [];    // object URLs of the shown downloads, freed on redraw

  // --- keeping the session ---------------------------------------------
  function toBase64(bytes) {
    let s = "";
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }
  function fromBase64(text) {
    const s = atob(text);
    const bytes = new Uint8Array(s.length);
    for (let i = 0; i < s.length; i++) bytes[i] = s.charCodeAt(i);
    return bytes;
  }
  function save() {
    const kept = { answers: answers, files: [] };
    for (const [name, bytes] of files) kept.files.push({ name: name, data: toBase64(bytes) });
    try {
      localStorage.setItem(key, JSON.stringify(kept));
      $("keep-note").textContent = "";
    } catch (e) {
      // Too large for the browser's storage: the page still holds it.
      try { localStorage.setItem(key, JSON.stringify({ answers: answers, files: [] })); } catch (e2) { /* none */ }
      $("keep-note").textContent = "The data files are too large to keep across a reload; the answers are kept.";
    }
  }
  function load() {
    try {
      const kept = JSON.parse(localStorage.getItem(key) || "null");
      if (!kept) return;
      if (Array.isArray(kept.answers)) answers = kept.answers.map(String);
      if (Array.isArray(kept.files)) for (const f of kept.files) files.set(String(f.name), fromBase64(f.data));
    } catch (e) { /* a broken entry: start afresh */ }
  }

  // --- showing text ------------------------------------------------------
  // Text into el, control bytes (below 32, and 127) as visible markers.
  function showText(el, text) {
    el.textContent = "";
    let plain = "";
    const flush = () => { if (plain) { el.appendChild(document.createTextNode(plain)); plain = ""; } };
    for (const ch of text) {
      const c = ch.charCodeAt(0);
      if ((c < 32 && c !== 10) || c === 127) {
        flush();
        const mark = document.createElement("span");
        mark.className = "ctl";
        mark.textContent = c === 127 ? "\u2421" : String.fromCharCode(0x2400 + c);
        mark.title = "control byte " + c;
        el.appendChild(mark);
      } else {
        plain += ch;
      }
    }
    flush();
  }
  function download(name, content, type) {
    const url = URL.createObjectURL(new Blob([content], { type: type || "text/plain" }));
    urls.push(url);
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    a.textContent = name;
    a.className = "download";
    return a;
  }
  function answersText() { return answers.map((a) => a + "\n").join(""); }

  // --- the answers list ----------------------------------------------------
  // Rows are kept and updated in place, so an answer being edited keeps
  // its box and its focus while the run goes on.
  function answerRow(i) {
    const li = document.createElement("li");
    const label = document.createElement("label");
    label.className = "prompt";
    label.htmlFor = "answer-" + i;
    const input = document.createElement("input");
    input.id = "answer-" + i;
    input.className = "edit";
    input.spellcheck = false;
    input.autocomplete = "off";
    input.addEventListener("change", () => {
      if (answers[i] === input.value) return;
      answers[i] = input.value;
      save();
      run();
    });
    input.addEventListener("keydown", (e) => {
      if (e.key !== "Enter") return;
      e.preventDefault();
      input.dispatchEvent(new Event("change"));
    });
    const drop = document.createElement("button");
    drop.type = "button";
    drop.className = "drop";
    drop.textContent = "\u00d7";
    drop.title = "Remove this answer";
    drop.setAttribute("aria-label", "Remove answer " + (i + 1));
    drop.addEventListener("click", () => { answers.splice(i, 1); save(); run(); });
    li.append(label, input, drop);
    return li;
  }
  function drawAnswers() {
    const list = $("answers");
    while (list.children.length > answers.length) list.lastChild.remove();
    while (list.children.length < answers.length) list.appendChild(answerRow(list.children.length));
    const used = last ? last.used : 0;
    answers.forEach((answer, i) => {
      const li = list.children[i];
      const label = li.querySelector("label");
      const input = li.querySelector("input");
      const prompt = last && i < last.prompts.length ? last.prompts[i].trim() : "";
      label.textContent = i < used ? (prompt || "(no prompt)") : "(not used)";
      li.className = i < used ? "" : "unused";
      if (document.activeElement !== input || input.value === answer) input.value = answer;
    });
    $("no-answers").hidden = answers.length > 0;
    const unused = answers.length - used;
    $("unused").hidden = !last || last.state === "waiting" || unused <= 0;
    $("unused-count").textContent = unused === 1 ? "1 answer was" : unused + " answers were";
  }

  // --- the data files ------------------------------------------------------
  function drawFiles() {
    const list = $("files");
    list.textContent = "";
    for (const [name, bytes] of files) {
      const li = document.createElement("li");
      const n = document.createElement("code");
      n.textContent = name;
      const size = document.createElement("span");
      size.className = "size";
      size.textContent = bytes.length < 10240 ? bytes.length + " bytes" : Math.round(bytes.length / 1024) + " KB";
      const drop = document.createElement("button");
      drop.type = "button";
      drop.className = "drop";
      drop.textContent = "\u00d7";
      drop.title = "Remove this file";
      drop.addEventListener("click", () => { files.delete(name); save(); drawFiles(); run(); });
      li.append(n, " ", size, " ", drop);
      list.appendChild(li);
    }
    $("no-files").hidden = files.size > 0;
  }

  // --- a run and its result -----------------------------------------------
  function setState(text, kind) {
    const el = $("state");
    el.textContent = text;
    el.className = "state " + (kind || "");
  }
  function run() {
    const mine = ++seq;
    body.dataset.state = "running";
    const form = new FormData();
    form.append("answers", answersText());
    for (const [name, bytes] of files) form.append("file", new Blob([bytes]), name);
    fetch("/api/run/" + encodeURIComponent(program), { method: "POST", body: form })
      .then((res) => res.json().then((json) => ({ ok: res.ok, status: res.status, json: json }),
                                     () => ({ ok: false, status: res.status, json: { error: "the server's answer could not be read" } })))
      .then((reply) => {
        if (mine !== seq) return;
        if (!reply.ok) return refused(reply.status, reply.json.error || "the request was refused");
        show(reply.json);
      })
      .catch(() => { if (mine === seq) refused(0, "the server cannot be reached; is flowbench-serve running?"); });
  }
  function refused(status, message) {
    body.dataset.state = "refused";
    $("error").hidden = false;
    $("error").textContent = message + (status ? " (HTTP " + status + ")" : "");
    setState("Not run: " + message, "bad");
  }
  function show(r) {
    last = r;
    for (const u of urls) URL.revokeObjectURL(u);
    urls = [];
    const waiting = r.state === "waiting";
    // The console: when waiting, its last line is the pending prompt, shown
    // beside the input box instead.
    let text = r.console;
    if (waiting) {
      if (text.endsWith("\n")) text = text.slice(0, -1);
      const cut = text.lastIndexOf("\n");
      text = cut < 0 ? "" : text.slice(0, cut + 1);
    }
    showText($("console"), text);
    $("answer-form").hidden = !waiting;
    showText($("pending"), waiting ? r.pending : "");
    const con = $("console-box");
    con.scrollTop = con.scrollHeight;

    const err = $("error");
    err.hidden = true;
    if (waiting) {
      setState("Waiting for answer " + (r.used + 1) + ".", "");
    } else if (r.state === "ended") {
      setState("The run reached its end.", "good");
    } else {
      setState(r.state === "internal" ? "The run stopped on an internal error." : "The run stopped on an error.", "bad");
      if (r.messages.trim()) {
        err.hidden = false;
        showText(err, r.messages.trim());
      }
    }

    // The report, the figures and the files once the run is over.
    const over = !waiting;
    const report = $("report-section");
    report.hidden = !(over && r.usesPrinter && r.printer.length > 0);
    if (!report.hidden) {
      showText($("report"), r.printer);
      const links = $("report-links");
      links.textContent = "";
      links.append(download(program + ".prn", r.printer), " ", download("answers.txt", answersText()));
    }
    $("no-report").hidden = !(over && r.usesPrinter && r.printer.length === 0);
    const figs = $("figures");
    figs.textContent = "";
    $("figures-section").hidden = !(over && r.figures.length > 0);
    for (const f of r.figures) {
      const fig = document.createElement("figure");
      if (f.svg) {
        const img = document.createElement("img");
        img.src = URL.createObjectURL(new Blob([f.svg], { type: "image/svg+xml" }));
        urls.push(img.src);
        img.alt = f.name + ": " + f.title;
        fig.appendChild(img);
      } else {
        const p = document.createElement("p");
        p.className = "bad";
        p.textContent = "Not drawn: " + f.problem;
        fig.appendChild(p);
      }
      const cap = document.createElement("figcaption");
      cap.append(f.name + " ");
      if (f.svg) cap.append(download(f.name + ".svg", f.svg, "image/svg+xml"), " ");
      cap.append(download(f.name + ".csv", f.csv, "text/csv"));
      fig.appendChild(cap);
      figs.appendChild(fig);
    }
    const written = $("written");
    written.textContent = "";
    $("written-section").hidden = !(over && r.files.length > 0);
    for (const f of r.files) {
      const li = document.createElement("li");
      li.appendChild(download(f.name, f.content));
      written.appendChild(li);
    }
    drawAnswers();
    body.dataset.used = String(r.used);
    body.dataset.state = r.state;
    if (waiting && !document.activeElement.classList.contains("edit")) $("answer").focus();
  }

  // --- wiring --------------------------------------------------------------
  $("answer-form").addEventListener("submit", (e) => {
    e.preventDefault();
    const box = $("answer");
    answers.push(box.value);
    box.value = "";
    save();
    run();
  });
  $("file-input").addEventListener("change", (e) => {
    const chosen = Array.from(e.target.files);
    e.target.value = "";
    Promise.all(chosen.map((f) => {
      if (f.size > 16 * 1024 * 1024) {
        refused(0, "\"" + f.name + "\" is larger than 16 MB; a data file is at most 16 MB");
        return null;
      }
      return f.arrayBuffer().then((buf) => files.set(f.name, new Uint8Array(buf)));
    })).then(() => { save(); drawFiles(); run(); });
  });
  $("answers-input").addEventListener("change", (e) => {
    const f = e.target.files[0];
    e.target.value = "";
    if (!f) return;
    f.text().then((text) => {
      const lines = text.split("\n");
      if (lines.length && lines[lines.length - 1] === "") lines.pop();
      answers = lines.map((l) => (l.endsWith("\r") ? l.slice(0, -1) : l));
      save();
      run();
    });
  });
  $("download-answers").addEventListener("click", () => {
    const a = download("answers.txt", answersText());
    a.click();
  });
  $("start-again").addEventListener("click", () => {
    if (answers.length && !confirm("Remove all " + answers.length + " answers and start again?")) return;
    answers = [];
    save();
    run();
  });
  $("drop-unused").addEventListener("click", () => {
    if (!last) return;
    answers = answers.slice(0, last.used);
    save();
    run();
  });

  // The console shows its end, as a terminal would, whatever the window.
  window.addEventListener("resize", () => { const con = $("console-box"); con.scrollTop = con.scrollHeight; });

  load();
  drawFiles();
  run();
})();
