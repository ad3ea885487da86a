// Preloaded into a bench's child (LD_PRELOAD) to see llvmpipe's shader
// compiles: Mesa makes an execution engine for each shader variant's module
// (llvm::EngineBuilder::create, once a variant), optimises the module
// (LLVMRunPasses) and has it turned into machine code at its functions'
// look-up (LLVMGetPointerToGlobal). Each call says on stderr when it returned
// on the monotonic clock and the thread CPU it took:
//   "llvm: engine|passes|codegen <ms> ms, cpu <ms> ms"
// Under the no-op driver nothing is compiled, so nothing is said.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>

typedef struct LLVMOpaqueModule* LLVMModuleRef;
typedef struct LLVMOpaqueTargetMachine* LLVMTargetMachineRef;
typedef struct LLVMOpaquePassBuilderOptions* LLVMPassBuilderOptionsRef;
typedef struct LLVMOpaqueError* LLVMErrorRef;
typedef struct LLVMOpaqueExecutionEngine* LLVMExecutionEngineRef;
typedef struct LLVMOpaqueValue* LLVMValueRef;

static double clockMs(clockid_t clock) {
  struct timespec t;
  clock_gettime(clock, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static void report(const char* what, double cpuBefore) {
  fprintf(stderr, "llvm: %s %.3f ms, cpu %.3f ms\n", what, clockMs(CLOCK_MONOTONIC),
          clockMs(CLOCK_THREAD_CPUTIME_ID) - cpuBefore);
}

static void* next(const char* name) {
  void* f = dlvsym(RTLD_NEXT, name, "LLVM_15");
  return f ? f : dlsym(RTLD_NEXT, name);
}

LLVMErrorRef LLVMRunPasses(LLVMModuleRef m, const char* passes, LLVMTargetMachineRef tm,
                           LLVMPassBuilderOptionsRef options) {
  static LLVMErrorRef (*real)(LLVMModuleRef, const char*, LLVMTargetMachineRef, LLVMPassBuilderOptionsRef);
  if (!real) real = (LLVMErrorRef(*)(LLVMModuleRef, const char*, LLVMTargetMachineRef, LLVMPassBuilderOptionsRef))next("LLVMRunPasses");
  const double cpu = clockMs(CLOCK_THREAD_CPUTIME_ID);
  LLVMErrorRef result = real(m, passes, tm, options);
  report("passes", cpu);
  return result;
}

void* LLVMGetPointerToGlobal(LLVMExecutionEngineRef engine, LLVMValueRef global) {
  static void* (*real)(LLVMExecutionEngineRef, LLVMValueRef);
  if (!real) real = (void* (*)(LLVMExecutionEngineRef, LLVMValueRef))next("LLVMGetPointerToGlobal");
  const double cpu = clockMs(CLOCK_THREAD_CPUTIME_ID);
  void* result = real(engine, global);
  report("codegen", cpu);
  return result;
}

// llvm::EngineBuilder::create(llvm::TargetMachine*): the engine of one variant.
void* _ZN4llvm13EngineBuilder6createEPNS_13TargetMachineE(void* builder, void* machine) {
  static void* (*real)(void*, void*);
  if (!real) real = (void* (*)(void*, void*))next("_ZN4llvm13EngineBuilder6createEPNS_13TargetMachineE");
  const double cpu = clockMs(CLOCK_THREAD_CPUTIME_ID);
  void* result = real(builder, machine);
  report("engine", cpu);
  return result;
}
