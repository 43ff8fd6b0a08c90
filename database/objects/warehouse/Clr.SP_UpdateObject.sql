-- Writes a stored item as the item window holds it, in the caller's transaction: p_version is the record
-- version of 'clr.object' the window read (Main.Fun_RecordVersion), refused when the item changed since.
-- Runs as the caller, so that the table's rights (1032 to 1034) and rules hold as for any writer.
CREATE OR REPLACE FUNCTION Clr.SP_UpdateObject(p_company integer, p_recno integer, p_code text, p_name text,
                                               p_latin_name text, p_specs text, p_national text, p_unit integer,
                                               p_second_unit integer, p_each numeric, p_equal numeric,
                                               p_active_tolerance integer, p_tolerance integer,
                                               p_tolerance_out integer, p_active integer, p_goods_type integer,
                                               p_min_backlog integer, p_max_backlog integer, p_ace_ordered integer,
                                               p_amount_ordered integer, p_ace_nick integer, p_version bigint)
RETURNS void LANGUAGE plpgsql SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_CheckRecordVersion('clr.object', p_company, ARRAY[p_recno::text], p_version);
    UPDATE Tbl_Clr_DefineObject
       SET CodeObject = p_code, NameObject = p_name, LatinNameObject = p_latin_name, TechnicalSpecs = p_specs,
           NationalCode = p_national, RNScruple = p_unit, RNSecScruple = p_second_unit, Each = p_each,
           Equal = p_equal, ActiveTolerance = p_active_tolerance, Tolerance = p_tolerance,
           ToleranceOut = p_tolerance_out, Active = p_active, TTMS_GoodsType = p_goods_type,
           MinBacklog = p_min_backlog, MaxBacklog = p_max_backlog, AceOrdered = p_ace_ordered,
           AmountOrdered = p_amount_ordered, AceNick = p_ace_nick
     WHERE Company = p_company AND RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_UpdateObject(integer, integer, text, text, text, text, text, integer, integer, numeric,
                                           numeric, integer, integer, integer, integer, integer, integer, integer,
                                           integer, integer, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_UpdateObject(integer, integer, text, text, text, text, text, integer, integer,
                                              numeric, numeric, integer, integer, integer, integer, integer, integer,
                                              integer, integer, integer, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_UpdateObject IS
    'Writes a stored item as its window read and changed it, refused when it changed since. Called by the item window.';
