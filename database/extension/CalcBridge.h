#pragma once

// The one seam between the PostgreSQL glue (PgGlue.cpp, C headers, errors by longjmp) and the calculation
// (CalcRequests.cpp, C++ and Qt, errors by exception). Only C types cross it: a request as JSON text in,
// a malloc'd reply out, which the glue copies and frees before it raises or returns anything.

#ifdef __cplusplus
extern "C" {
#endif

struct CalcReply
{
    char *json;     // the reply object, or null
    char *error;    // a fault no reply object can carry (an exception), or null; never both set
    int stackDepth; // the fault is the server's stack running short
};

// The server's test of its stack (stack_is_too_deep), which the evaluator asks at each level of nesting.
void tarvanel_calc_set_stack_check(int (*too_deep)(void));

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
