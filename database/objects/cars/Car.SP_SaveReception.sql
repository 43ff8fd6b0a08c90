-- Saves a car reception whole, in the caller's transaction: its header, its accessories checklist and its
-- visit reasons. p_header: the columns of Car.Tbl_HeadAcceptingOperations by name (RecNo 0 or missing for a
-- new reception; AddmissionNo 0 or missing for the company's next number); p_accessories: [{"RefAccessories",
-- "Active"}] (a new reception gets a row for every accessory of the catalogue, unticked unless listed);
-- p_reasons: the visit reasons' keys in their order. Returns the reception's RecNo.
-- Holds for every writer, with the window's messages: rights 7510 (new) and 7511 (edit) of the session's
-- own user; the company's rows only; the customer an active customer of the company and the car an item of
-- it; the fields the reception needs; dates valid, the reception not before the car's previous one nor
-- after its delivery, the guarantee start not after it; the kilometre above the car's previous reading;
-- a national code of 10 digits; fuel 0..100; at least one visit reason; the number the company's own and
-- once (taken under the company's reception lock); an invoiced reception keeps its customer. p_version: the
-- version of the reception ('car.reception') its window read; a stored one changed since is refused
-- (SQLSTATE TV001).
DROP FUNCTION IF EXISTS Car.SP_SaveReception(jsonb, jsonb, integer[], integer);
CREATE OR REPLACE FUNCTION Car.SP_SaveReception(p_header jsonb, p_accessories jsonb DEFAULT '[]',
                                                p_reasons integer[] DEFAULT '{}', p_company integer DEFAULT NULL,
                                                p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Car.Fun_Company(p_company);
    v_json jsonb := (SELECT coalesce(jsonb_object_agg(lower(key), value), '{}') FROM jsonb_each(p_header));
    -- The checklist's names in any letter case, as the header's.
    v_checklist jsonb := (SELECT coalesce(jsonb_agg((SELECT jsonb_object_agg(lower(k), v) FROM jsonb_each(e) AS t(k, v))),
                                          '[]')
                            FROM jsonb_array_elements(coalesce(p_accessories, '[]')) e);
    h Car.Tbl_HeadAcceptingOperations%ROWTYPE;
    v_old Car.Tbl_HeadAcceptingOperations%ROWTYPE;
    v_new boolean;
    v_previous record;
BEGIN
    h := jsonb_populate_record(NULL::Car.Tbl_HeadAcceptingOperations, v_json);
    v_new := coalesce(h.RecNo, 0) = 0;
    PERFORM Main.Fun_RequireRight(v_company, CASE WHEN v_new THEN 7510 ELSE 7511 END);
    -- One writer of the company's receptions at a time: the numbers and the car's history stay in order.
    PERFORM pg_advisory_xact_lock(hashtext('Car.Tbl_HeadAcceptingOperations'), v_company);
    IF NOT v_new THEN
        SELECT * INTO v_old FROM Car.Tbl_HeadAcceptingOperations
         WHERE Company = v_company AND RecNo = h.RecNo FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'TS003';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('car.reception', v_company, ARRAY[h.RecNo::text], p_version);
    END IF;
    h.Company := v_company;
    h.CapcityAddmission := coalesce(h.CapcityAddmission, 0);
    h.PersonnelRepair := coalesce(h.PersonnelRepair, 0);
    h.SpareParts := coalesce(h.SpareParts, 0);
    h.Materiel := coalesce(h.Materiel, 0);
    h.CountReset := coalesce(h.CountReset, 0);
    h.ChasisNo := nullif(btrim(h.ChasisNo), '');
    h.NoMotor := nullif(btrim(h.NoMotor), '');
    h.NoPlaqueCar := nullif(btrim(h.NoPlaqueCar), '');
    h.FirstName := nullif(btrim(h.FirstName), '');
    h.LastName := nullif(btrim(h.LastName), '');
    h.NationalCode := nullif(btrim(h.NationalCode), '');
    h.Mobile_Tell := nullif(btrim(h.Mobile_Tell), '');
    IF h.AddmissionDate IS NULL OR h.DeliveryDate IS NULL OR h.ChasisNo IS NULL OR h.FirstName IS NULL
       OR h.LastName IS NULL OR h.NationalCode IS NULL OR h.Mobile_Tell IS NULL OR h.NoPlaqueCar IS NULL
       OR h.NoMotor IS NULL OR h.MemberShipNo IS NULL OR h.kiloMeterCar IS NULL
       OR h.FualQuantityPercent IS NULL OR h.RefCar IS NULL THEN
        RAISE EXCEPTION '%', 'لطفا فیلدهای خالی را پر نمایید' USING ERRCODE = 'TS003';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineCustomer c WHERE c.Company = v_company AND c.RecNo = h.MemberShipNo
                      AND coalesce(c.IsActive, 1) = 1) THEN
        RAISE EXCEPTION '%', 'مشتری انتخاب شده معتبر نیست' USING ERRCODE = 'TS003';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineObject o WHERE o.Company = v_company AND o.RecNo = h.RefCar) THEN
        RAISE EXCEPTION '%', 'خودرو انتخاب شده معتبر نیست' USING ERRCODE = 'TS003';
    END IF;
    IF NOT dbo.Fun_Main_ValidSolarDate(h.AddmissionDate) OR NOT dbo.Fun_Main_ValidSolarDate(h.DeliveryDate)
       OR (nullif(h.StartDateGaranti, '') IS NOT NULL AND NOT dbo.Fun_Main_ValidSolarDate(h.StartDateGaranti)) THEN
        RAISE EXCEPTION '%', 'تاریخ وارد شده صحیح نیست' USING ERRCODE = 'TS003';
    END IF;
    -- The car's previous reception: the latest of a smaller number.
    SELECT p.AddmissionDate, p.kiloMeterCar INTO v_previous
      FROM Car.Tbl_HeadAcceptingOperations p
     WHERE p.Company = v_company AND p.ChasisNo = h.ChasisNo AND p.RecNo IS DISTINCT FROM h.RecNo
       AND (v_new OR p.AddmissionNo < v_old.AddmissionNo)
     ORDER BY p.AddmissionNo DESC LIMIT 1;
    IF FOUND AND v_previous.AddmissionDate > h.AddmissionDate THEN
        RAISE EXCEPTION '%', 'تاریخ پذیرش باید بیشتر از "' || v_previous.AddmissionDate || '" باشد' USING ERRCODE = 'TS003';
    END IF;
    IF h.AddmissionDate > h.DeliveryDate THEN
        RAISE EXCEPTION '%', 'تاریخ تحویل نمی تواند کمتر از "' || h.AddmissionDate || '" باشد' USING ERRCODE = 'TS003';
    END IF;
    IF nullif(h.StartDateGaranti, '') > h.AddmissionDate THEN
        RAISE EXCEPTION '%', 'تاریخ شروع گارانتی از تاریخ پذیرش نمی تواند بزرگتر باشد' USING ERRCODE = 'TS003';
    END IF;
    IF FOUND AND v_previous.kiloMeterCar >= h.kiloMeterCar THEN
        RAISE EXCEPTION '%', 'کیلومتر خودرو باید بیش از "' || v_previous.kiloMeterCar || '" باشد' USING ERRCODE = 'TS003';
    END IF;
    IF h.NationalCode !~ '^[0-9]{10}$' THEN
        RAISE EXCEPTION '%', 'کد ملی نمی تواند کمتر از 10 رقم باشد' USING ERRCODE = 'TS003';
    END IF;
    IF h.FualQuantityPercent > 100 OR h.FualQuantityPercent < 0 THEN
        RAISE EXCEPTION '%', 'مقدار سوخت نمی تواند بیشتر از 100 باشد' USING ERRCODE = 'TS003';
    END IF;
    IF coalesce(cardinality(p_reasons), 0) = 0 THEN
        RAISE EXCEPTION '%', 'باید حداقل یک علت مراجعه انتخاب شود' USING ERRCODE = 'TS003';
    END IF;
    IF NOT v_new AND h.MemberShipNo IS DISTINCT FROM v_old.MemberShipNo
       AND EXISTS (SELECT 1 FROM Car.Tbl_Invoice i WHERE i.Company = v_company AND i.RefReception = h.RecNo) THEN
        RAISE EXCEPTION '%', 'از این اطلاعات در اسناد فروش استفاده شده است! امکان تغییر مشتری وجود ندارد'
            USING ERRCODE = 'TS003';
    END IF;
    IF coalesce(h.AddmissionNo, 0) <= 0 THEN
        h.AddmissionNo := CASE WHEN v_new THEN
            (SELECT coalesce(max(AddmissionNo), 0) + 1 FROM Car.Tbl_HeadAcceptingOperations WHERE Company = v_company)
            ELSE v_old.AddmissionNo END;
    END IF;
    IF EXISTS (SELECT 1 FROM Car.Tbl_HeadAcceptingOperations p WHERE p.Company = v_company
                  AND p.AddmissionNo = h.AddmissionNo AND p.RecNo IS DISTINCT FROM h.RecNo) THEN
        RAISE EXCEPTION '%', 'شماره پذیرش ' || h.AddmissionNo || ' تکراري مي باشد' USING ERRCODE = 'TS003';
    END IF;

    IF v_new THEN
        h.RecNo := nextval(pg_get_serial_sequence('car.tbl_headacceptingoperations', 'recno'));
        INSERT INTO Car.Tbl_HeadAcceptingOperations SELECT h.*;
        INSERT INTO Car.Tbl_DetailAccessoriesAO (Company, RefAcceptOpr, RefAccessories, Active)
        SELECT v_company, h.RecNo, a.RecNo,
               coalesce((SELECT max((x ->> 'active')::smallint) FROM jsonb_array_elements(v_checklist) x
                          WHERE (x ->> 'refaccessories')::integer = a.RecNo), 0)
          FROM Car.Tbl_Accessories a ORDER BY a.RecNo;
    ELSE
        UPDATE Car.Tbl_HeadAcceptingOperations t SET
            AddmissionNo = h.AddmissionNo, PyramidIdNo = h.PyramidIdNo, AddmissionDate = h.AddmissionDate,
            AddmissionTime = h.AddmissionTime, DeliveryDate = h.DeliveryDate, ChasisNo = h.ChasisNo,
            NoMotor = h.NoMotor, NoPlaqueCar = h.NoPlaqueCar, RefCar = h.RefCar, CarColor = h.CarColor,
            kiloMeterCar = h.kiloMeterCar, GearBox = h.GearBox, FualQuantityPercent = h.FualQuantityPercent,
            StartDateGaranti = h.StartDateGaranti, SerialGaranti = h.SerialGaranti,
            LicenseSerialBefRep = h.LicenseSerialBefRep, FirstName = h.FirstName, LastName = h.LastName,
            NationalCode = h.NationalCode, Home_Tell = h.Home_Tell, Mobile_Tell = h.Mobile_Tell,
            Address = h.Address, MemberShipNo = h.MemberShipNo, StatementClient = h.StatementClient,
            TheoryReceptionist = h.TheoryReceptionist, CapcityAddmission = h.CapcityAddmission,
            PersonnelRepair = h.PersonnelRepair, SpareParts = h.SpareParts, Materiel = h.Materiel,
            TimeClearance = h.TimeClearance, ApproximateCost = h.ApproximateCost, LastProxxmate = h.LastProxxmate,
            CountReset = h.CountReset
         WHERE t.Company = v_company AND t.RecNo = h.RecNo;
        UPDATE Car.Tbl_DetailAccessoriesAO d SET Active = (x ->> 'active')::smallint
          FROM jsonb_array_elements(v_checklist) x
         WHERE d.Company = v_company AND d.RefAcceptOpr = h.RecNo
           AND d.RefAccessories = (x ->> 'refaccessories')::integer;
    END IF;
    PERFORM Car.SP_DetailReferReasonAO(v_company, h.RecNo, p_reasons);
    RETURN h.RecNo;
END $$;
REVOKE ALL ON FUNCTION Car.SP_SaveReception(jsonb, jsonb, integer[], integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Car.SP_SaveReception(jsonb, jsonb, integer[], integer, bigint) TO tarvanel_user;
COMMENT ON FUNCTION Car.SP_SaveReception IS
    'Saves a car reception with its accessories and visit reasons, checking its rules and rights. Called by TForm_Car_AcceptingOperation.';
