-- The lines sent to the voucher save with their amounts as the lines keep them and, for a full save
-- (p_full), the message of the first rule each breaks against its Moein's tokens (dbo.Fun_Acc_CheckVoucherLine),
-- else null. A SQL function the save's statements take in as their own (no settings of its own).
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_VoucherLinesChecked(p_company integer, p_lines jsonb, p_full boolean,
                                                           p_species integer)
RETURNS TABLE ("Row" integer, "Ordinal" bigint, Debtor numeric, Creditor numeric, VDebtor numeric,
               VCreditor numeric, Message text)
LANGUAGE sql STABLE AS $$
    SELECT x."Row", x."Ordinal", a.Debtor, a.Creditor, a.VDebtor, a.VCreditor,
           CASE WHEN p_full THEN dbo.Fun_Acc_CheckVoucherLine(
               coalesce(m.Formal, ''), m.RecNo IS NOT NULL, p_species, x."Des",
               x."RNOther", x."RNPersona", x."RNCompany", x."RNCredibility", x."RNAccountBank",
               x."RNCellar", x."RNAsset", x."RNCash", x."RNSaleGroupObject", x."RNSaleGroupCustomer",
               x."RNCostcenter", x."RNProject", x."RNValuta", a.Debtor, a.Creditor, a.VDebtor,
               a.VCreditor, x."CurEqualRate"::numeric(19,8)) END
      FROM dbo.Fun_Acc_VoucherLines(p_lines) x
     CROSS JOIN LATERAL (SELECT x."Debtor"::numeric(19,4) AS Debtor, x."Creditor"::numeric(19,4) AS Creditor,
                                x."VDebtor"::numeric(19,4) AS VDebtor,
                                x."VCreditor"::numeric(19,4) AS VCreditor) a
      LEFT JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = x."RNMoein"
$$;

COMMENT ON FUNCTION dbo.Fun_Acc_VoucherLinesChecked IS
    'The voucher save''s lines with their kept amounts and, for a full save, the first rule each breaks. Called by dbo.SP_Acc_SaveDocument.';
