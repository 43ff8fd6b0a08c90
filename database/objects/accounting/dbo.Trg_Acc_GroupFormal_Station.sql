-- A cost centre is a costing station through its detail-account group: filing it into a group (from the
-- centres' «گروه تفضیلی», the detail accounts' window or a workbook) names that group on the centre, and
-- taking it out names the group it is still in, or none, whoever writes the membership.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_GroupFormal_Station()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row record;
BEGIN
    FOR v_row IN SELECT OLD.Company AS Company, OLD.RNCostCenter AS Centre WHERE TG_OP <> 'INSERT'
                 UNION SELECT NEW.Company, NEW.RNCostCenter WHERE TG_OP <> 'DELETE' LOOP
        CONTINUE WHEN v_row.Centre IS NULL;
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_acc_definecostcenter', true);
        UPDATE dbo.Tbl_Acc_DefineCostCenter c
           SET RNGroupFormal = (SELECT g.RNGroupFormal FROM dbo.Tbl_Acc_GroupFormal g
                                 WHERE g.Company = c.Company AND g.RNCostCenter = c.RecNo
                                 ORDER BY g.RecNo DESC LIMIT 1)
         WHERE c.Company = v_row.Company AND c.RecNo = v_row.Centre;
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_acc_definecostcenter', false);
    END LOOP;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Acc_GroupFormal_Station() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Acc_GroupFormal_Station AFTER INSERT OR UPDATE OR DELETE ON Tbl_Acc_GroupFormal
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_GroupFormal_Station();

COMMENT ON FUNCTION dbo.Trg_Acc_GroupFormal_Station IS 'Trigger function of Trg_Acc_GroupFormal_Station.';
COMMENT ON TRIGGER Trg_Acc_GroupFormal_Station ON Tbl_Acc_GroupFormal IS
    'A cost centre names the detail-account group it is filed in, which makes it a costing station.';
