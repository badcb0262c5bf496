// SPDX-License-Identifier: MIT
/* A qemu TCG plugin that counts the guest instructions executed from the first entry into one
 * function until control next reaches a second one (the caller the first returns to), and the
 * whole run's total. Arguments: start=SYMBOLS, stop=SYMBOLS (mangled names, alternatives split by
 * '|'), out=FILE; the file receives "section N" and "total N". Built for the host by
 * count_arm_instructions.sh. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The few declarations of qemu's plugin interface (version 1, as in qemu 7.2) this plugin uses;
 * Debian ships the plugin loader in qemu-user but not its header. */
typedef uint64_t qemu_plugin_id_t;
typedef struct qemu_info_t qemu_info_t;
struct qemu_plugin_tb;
struct qemu_plugin_insn;
enum qemu_plugin_cb_flags { QEMU_PLUGIN_CB_NO_REGS };
enum qemu_plugin_op { QEMU_PLUGIN_INLINE_ADD_U64 };
typedef void (*qemu_plugin_vcpu_tb_trans_cb_t)(qemu_plugin_id_t id, struct qemu_plugin_tb* tb);
typedef void (*qemu_plugin_vcpu_udata_cb_t)(unsigned int vcpu_index, void* userdata);
typedef void (*qemu_plugin_udata_cb_t)(qemu_plugin_id_t id, void* userdata);
void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_tb_trans_cb_t cb);
void qemu_plugin_register_vcpu_tb_exec_cb(struct qemu_plugin_tb* tb, qemu_plugin_vcpu_udata_cb_t cb,
                                          enum qemu_plugin_cb_flags flags, void* userdata);
void qemu_plugin_register_vcpu_tb_exec_inline(struct qemu_plugin_tb* tb, enum qemu_plugin_op op, void* ptr,
                                              uint64_t imm);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id, qemu_plugin_udata_cb_t cb, void* userdata);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb* tb);
struct qemu_plugin_insn* qemu_plugin_tb_get_insn(const struct qemu_plugin_tb* tb, size_t idx);
const char* qemu_plugin_insn_symbol(const struct qemu_plugin_insn* insn);

__attribute__((visibility("default"))) int qemu_plugin_version = 1;

static uint64_t executed;
static uint64_t sectionStart, section;
static int sectionState; /* 0 before the start function, 1 inside, 2 done */
static char startSymbol[256], stopSymbol[256], outPath[1024];

/* True when symbol is one of the '|'-separated names in list. */
static int namedIn(const char* symbol, const char* list) {
  size_t n = strlen(symbol);
  for (const char* p = list; *p;) {
    const char* end = strchr(p, '|');
    size_t len = end ? (size_t)(end - p) : strlen(p);
    if (len == n && strncmp(p, symbol, n) == 0) return 1;
    if (!end) break;
    p = end + 1;
  }
  return 0;
}

static void atStart(unsigned int vcpu, void* userdata) {
  (void)vcpu, (void)userdata;
  if (sectionState == 0) {
    sectionState = 1;
    sectionStart = executed;
  }
}

static void atStop(unsigned int vcpu, void* userdata) {
  (void)vcpu, (void)userdata;
  if (sectionState == 1) {
    sectionState = 2;
    section = executed - sectionStart;
  }
}

/* Every block adds its length to the total as it runs; blocks that open the start or the stop
 * function also take a snapshot. Both are added before the block runs, so the difference counts
 * the start block and every block up to, not including, the first stop block. */
static void onTranslate(qemu_plugin_id_t id, struct qemu_plugin_tb* tb) {
  (void)id;
  size_t n = qemu_plugin_tb_n_insns(tb);
  const char* symbol = n ? qemu_plugin_insn_symbol(qemu_plugin_tb_get_insn(tb, 0)) : NULL;
  if (symbol && namedIn(symbol, startSymbol))
    qemu_plugin_register_vcpu_tb_exec_cb(tb, atStart, QEMU_PLUGIN_CB_NO_REGS, NULL);
  if (symbol && namedIn(symbol, stopSymbol))
    qemu_plugin_register_vcpu_tb_exec_cb(tb, atStop, QEMU_PLUGIN_CB_NO_REGS, NULL);
  qemu_plugin_register_vcpu_tb_exec_inline(tb, QEMU_PLUGIN_INLINE_ADD_U64, &executed, n);
}

static void atExit(qemu_plugin_id_t id, void* userdata) {
  (void)id, (void)userdata;
  FILE* f = fopen(outPath, "w");
  if (!f) return;
  if (sectionState == 2)
    fprintf(f, "section %llu\n", (unsigned long long)section);
  else
    fprintf(f, "section none\n");
  fprintf(f, "total %llu\n", (unsigned long long)executed);
  fclose(f);
}

static void copyArgument(const char* arg, const char* key, char* to, size_t size) {
  size_t k = strlen(key);
  if (strncmp(arg, key, k) == 0 && arg[k] == '=') snprintf(to, size, "%s", arg + k + 1);
}

__attribute__((visibility("default"))) int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t* info,
                                                               int argc, char** argv) {
  (void)info;
  for (int i = 0; i < argc; ++i) {
    copyArgument(argv[i], "start", startSymbol, sizeof startSymbol);
    copyArgument(argv[i], "stop", stopSymbol, sizeof stopSymbol);
    copyArgument(argv[i], "out", outPath, sizeof outPath);
  }
  if (!startSymbol[0] || !stopSymbol[0] || !outPath[0]) return -1;
  qemu_plugin_register_vcpu_tb_trans_cb(id, onTranslate);
  qemu_plugin_register_atexit_cb(id, atExit, NULL);
  return 0;
}
