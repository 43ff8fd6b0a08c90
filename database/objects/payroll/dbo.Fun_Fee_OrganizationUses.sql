-- What names a node of the organisation chart: the decrees and draft decrees whose unit or post it is. A
-- table that comes to name units or posts adds its probe here; a probe whose table or column is not
-- there yet is passed over.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_OrganizationUses(p_company integer, p_node integer)
RETURNS TABLE (SystemNo integer, Caption text) LANGUAGE sql STABLE AS $$
    SELECT u.SystemNo, u.Caption
      FROM dbo.Fun_Acc_FormalUse(p_company, p_node, NULL, true, ARRAY[
        ['1', 'در احکام کارگزینی به کار رفته است.', 'dbo', 'tbl_fee_fiatmaster', 'unitcode', 'key', ''],
        ['1', 'در احکام کارگزینی به کار رفته است.', 'dbo', 'tbl_fee_fiatmaster', 'postcode', 'key', ''],
        ['2', 'در پیش نویس احکام کارگزینی به کار رفته است.', 'dbo', 'tbl_fee_tempfiatmaster', 'unitcode', 'key', ''],
        ['2', 'در پیش نویس احکام کارگزینی به کار رفته است.', 'dbo', 'tbl_fee_tempfiatmaster', 'postcode', 'key', '']]) u
$$;

-- Probes tables by name as its caller: only the chart's rule trigger, which runs as the owner, calls it.
REVOKE ALL ON FUNCTION dbo.Fun_Fee_OrganizationUses(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Fee_OrganizationUses IS
    'The tables that name a unit or post of the organisation chart (decrees, drafts). Read by dbo.Trg_Fee_Organization_Rules.';
