-- Voucher lines sent as a jsonb array of objects, as typed rows in array order ("Ordinal" from 1). The keys:
-- Row, DRecNo, DRNArm, RNMoein, StateFormal, RNOther, RNPersona, RNCompany, RNCostcenter, RNProject,
-- RNCredibility, RNAccountBank, RNValuta, RNCash, RNCellar, RNAsset, RNSaleGroupCustomer, RNSaleGroupObject,
-- RNGroupFormal, RNGroupCostFormal, RNGroupProjectFormal (integers), Debtor, Creditor, VDebtor, VCreditor,
-- CurEqualRate (numbers), Des, DateDetection, NoDetection, CodeMoein, CodeFormal, CodeCostCenter,
-- CodeProject, CodeValuta (texts); a missing key is null. A staging table's lines are read as these same
-- columns (Acc.Fun_StagedLinesQuery takes them from this function's result).
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_VoucherLines(p_lines jsonb)
RETURNS TABLE ("Ordinal" bigint, "Row" integer, "DRecNo" integer, "DRNArm" integer, "RNMoein" integer,
               "StateFormal" integer, "RNOther" integer, "RNPersona" integer, "RNCompany" integer,
               "RNCostcenter" integer, "RNProject" integer, "RNCredibility" integer, "RNAccountBank" integer,
               "RNValuta" integer, "RNCash" integer, "RNCellar" integer, "RNAsset" integer,
               "RNSaleGroupCustomer" integer, "RNSaleGroupObject" integer, "RNGroupFormal" integer,
               "RNGroupCostFormal" integer, "RNGroupProjectFormal" integer, "Debtor" numeric, "Creditor" numeric,
               "VDebtor" numeric, "VCreditor" numeric, "CurEqualRate" numeric, "Des" varchar,
               "DateDetection" varchar, "NoDetection" varchar, "CodeMoein" varchar, "CodeFormal" varchar,
               "CodeCostCenter" varchar, "CodeProject" varchar, "CodeValuta" varchar)
LANGUAGE sql IMMUTABLE AS $$
    SELECT e.n, x.*
      FROM jsonb_array_elements(p_lines) WITH ORDINALITY AS e(v, n)
     CROSS JOIN LATERAL jsonb_to_record(e.v) AS x(
               "Row" integer, "DRecNo" integer, "DRNArm" integer, "RNMoein" integer, "StateFormal" integer,
               "RNOther" integer, "RNPersona" integer, "RNCompany" integer, "RNCostcenter" integer,
               "RNProject" integer, "RNCredibility" integer, "RNAccountBank" integer, "RNValuta" integer,
               "RNCash" integer, "RNCellar" integer, "RNAsset" integer, "RNSaleGroupCustomer" integer,
               "RNSaleGroupObject" integer, "RNGroupFormal" integer, "RNGroupCostFormal" integer,
               "RNGroupProjectFormal" integer, "Debtor" numeric, "Creditor" numeric, "VDebtor" numeric,
               "VCreditor" numeric, "CurEqualRate" numeric, "Des" varchar, "DateDetection" varchar,
               "NoDetection" varchar, "CodeMoein" varchar, "CodeFormal" varchar, "CodeCostCenter" varchar,
               "CodeProject" varchar, "CodeValuta" varchar)
$$;

COMMENT ON FUNCTION dbo.Fun_Acc_VoucherLines IS
    'Typed voucher lines from a jsonb array; read by SP_Acc_SaveDocument and Acc.SP_SendAndSaveLines, its columns by Acc.Fun_StagedLinesQuery.';
