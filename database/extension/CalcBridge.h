#pragma once

// The one seam between the PostgreSQL glue (PgGlue.cpp, C headers, errors by longjmp) and the calculation
// (CalcRequests.cpp, C++ and Qt, errors by exception). Only C types cross it: a request as JSON text in,
// a malloc'd reply out, which the glue copies and frees before it raises or returns anything.

#ifdef __cplusplus
extern "C" {
#endif

enum CalcFault
{
    CalcFaultOther,      // an exception, out of memory
    CalcFaultStack,      // the server's stack ran short
    CalcFaultInterrupted // the statement is to stop: a cancel, a time-out, the session's end
};

struct CalcReply
{
    char *json;  // the reply object, or null
    char *error; // a fault no reply object can carry, or null; never both set
    enum CalcFault fault;
};

// The server's own checks the evaluator asks wherever it recurses (stack_is_too_deep) and while it values
// formulas (a cancel or time-out pending).
void tarvanel_calc_set_host_checks(int (*stack_too_deep)(void), int (*interrupted)(void));

// The build's version, as the installer compares it (a static string).
const char *tarvanel_calc_module_version(void);
// A formula's value (see README.md for the request and reply).
struct CalcReply tarvanel_calc_formula_reply(const char *request);
// A payslip of dbo.Fun_Fee_PayslipInputs's object.
struct CalcReply tarvanel_calc_payslip_reply(const char *inputs, const char *person, int year, int month,
                                             int fiat, int steps);
void tarvanel_calc_free(struct CalcReply reply);

#ifdef __cplusplus
}
#endif
