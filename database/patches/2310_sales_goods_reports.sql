-- The value-added-tax report and the goods status and goods attributes reports read the sale and
-- warehouse tables through their own functions (database/objects/sales: Sal.SP_ValueAdded,
-- Sal.SP_ReportInformationObject, Sal.Fun_ObjectSaleSummary, Sal.SP_ObjectSpecial,
-- Sal.SP_Sal_CircuitWithSpecials), which return their rows; no scratch table is kept per user.

-- The drill-down path a value-added-tax report runs under: per level the keys of the rows chosen, each the
-- record number, or "<record number>_<kind>" where the kinds are kept apart; a null level is not filtered.
DO $$
BEGIN
    IF to_regtype('sal.typ_valueaddedfilter') IS NULL THEN
        CREATE TYPE Sal.Typ_ValueAddedFilter AS (
            Company text[], Center text[], Customer text[], GCustomer text[], Object text[], GObject text[],
            Belong text[], Province text[], State text[], Seller text[], Process text[], Document text[],
            Treaty text[]);
    END IF;
END $$;
GRANT USAGE ON TYPE Sal.Typ_ValueAddedFilter TO tarvanel_user;
COMMENT ON TYPE Sal.Typ_ValueAddedFilter IS
    'The path of a value-added-tax report: the chosen keys per review level. Argument of Sal.SP_ValueAdded.';

