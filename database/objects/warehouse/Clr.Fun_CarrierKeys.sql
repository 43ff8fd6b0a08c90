-- The carrier and driver of a carriage row: a registered one (p_carriage: IndexCompany 1) by its keys,
-- an active company detail account and one of that company's employees; a typed one by its two names,
-- with keys 0. Refuses a carrier, driver or waybill number that is missing.
CREATE OR REPLACE FUNCTION Clr.Fun_CarrierKeys(p_company integer, p_carriage jsonb, OUT Carrier integer,
                                               OUT Driver integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    Carrier := 0;
    Driver := 0;
    IF coalesce(nullif(p_carriage ->> 'indexcompany', '')::integer, 0) = 1 THEN
        SELECT f.RecNo INTO Carrier FROM View_Acc_ListFormal f
         WHERE f.Company = p_company AND f.RecNo = nullif(p_carriage ->> 'rncompany', '')::integer AND f.Active = 1
           AND f.StateFormal = 3;
        IF Carrier IS NULL THEN
            RAISE EXCEPTION 'لطفا شرکت حمل را وارد کنيد.' USING ERRCODE = 'check_violation';
        END IF;
        SELECT e.RecNo INTO Driver FROM Tbl_Acc_DefineEmployee e
         WHERE e.Company = p_company AND e.RecNo = nullif(p_carriage ->> 'rnemployee', '')::integer AND e.RefRecNo = Carrier;
        IF Driver IS NULL THEN
            RAISE EXCEPTION 'لطفا نام راننده را وارد کنيد.' USING ERRCODE = 'check_violation';
        END IF;
    ELSIF btrim(coalesce(p_carriage ->> 'namecompany', '')) = '' THEN
        RAISE EXCEPTION 'لطفا شرکت حمل را وارد کنيد.' USING ERRCODE = 'check_violation';
    ELSIF btrim(coalesce(p_carriage ->> 'nameemployee', '')) = '' THEN
        RAISE EXCEPTION 'لطفا نام راننده را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF btrim(coalesce(p_carriage ->> 'manifestno', '')) = '' THEN
        RAISE EXCEPTION 'لطفا شماره بارنامه را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(p_carriage ->> 'manifestdate', '') NOT IN ('', '    /  /  ')
       AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_carriage ->> 'manifestdate'), false) THEN
        RAISE EXCEPTION 'تاریخ بارنامه نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CarrierKeys(integer, jsonb) FROM PUBLIC;
COMMENT ON FUNCTION Clr.Fun_CarrierKeys IS
    'The checked carrier and driver keys of a carriage row (lower-case keys). Called by Clr.SP_SaveWeight and Clr.SP_SaveInfoCarry.';
