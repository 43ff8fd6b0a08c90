-- The lines of a received voucher of an auxiliary system resolved against the chart as it stands now, as
-- dbo.Fun_Acc_CheckMFCP gives them: each line's status and the object the voucher save takes. The issue
-- saves these lines; the auxiliary-system window shows and checks them.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_ReceivedLines(p_company integer, p_recno integer)
RETURNS TABLE ("Ordinal" bigint, "Status" integer, "Line" jsonb)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_arm integer;
    v_lines jsonb;
BEGIN
    SELECT h.RNArm INTO v_arm FROM Tbl_Acc_Temp_HeadDocumentAccounting h
     WHERE h.Company = p_company AND h.RecNo = p_recno;
    SELECT jsonb_agg(jsonb_strip_nulls(jsonb_build_object(
               'Row', d.Row, 'DRNArm', v_arm, 'Des', d.Des, 'CodeMoein', d.CodeMoein,
               'CodeFormal', d.CodeFormal, 'StateFormal', d.StateFormal, 'CodeCostCenter', d.CodeCostCenter,
               'CodeProject', d.CodeProject, 'Debtor', d.Debtor, 'Creditor', d.Creditor,
               'CodeValuta', d.CodeValuta, 'CurEqualRate', d.CurEqualRate, 'VDebtor', d.VDebtor,
               'VCreditor', d.VCreditor, 'RNGroupFormal', d.RNGroupFormal,
               'RNGroupCostFormal', d.RNGroupCostFormal, 'RNGroupProjectFormal', d.RNGroupProjectFormal,
               'DateDetection', d.DateDetection, 'NoDetection', d.NoDetection)) ORDER BY d.Row)
      INTO v_lines
      FROM Tbl_Acc_Temp_DetailDocumentAccounting d WHERE d.Company = p_company AND d.RefRecNo = p_recno;
    IF v_lines IS NULL THEN
        RETURN;
    END IF;
    RETURN QUERY SELECT c."Ordinal", c."Status", c."Line" FROM dbo.Fun_Acc_CheckMFCP(p_company, v_lines) c;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_ReceivedLines(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_ReceivedLines IS
    'A received voucher''s lines resolved by their codes, with their status. Called by dbo.SP_Acc_SaveDocumentFromAxilarySystem and the auxiliary-system window.';
