-- The visit reasons the smart choice proposes for a car arriving with p_kilometer on p_date (solar): the
-- reasons with smart display whose period has passed since the car's last reception that named them, in
-- days (basis 1) or kilometres (basis 2). A reason the car never came for counts from its first reception
-- by days and from 0 by kilometres; a car never received gets only kilometre proposals. The car's history is
-- the session company's receptions of its chassis.
CREATE OR REPLACE FUNCTION Car.SP_Proposal(p_chassis text, p_kilometer integer, p_date varchar,
                                           p_company integer DEFAULT NULL)
RETURNS TABLE (RecNo integer, ReferDes varchar) LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Car.Fun_Company(p_company);
    v_today date := dbo.Fun_Main_ShamsiToMiladi(p_date);
BEGIN
    RETURN QUERY
    WITH car AS (
        SELECT h.RecNo, h.AddmissionNo, h.AddmissionDate, h.kiloMeterCar
          FROM Car.Tbl_HeadAcceptingOperations h
         WHERE h.Company = v_company AND h.ChasisNo = btrim(p_chassis)),
    first AS (SELECT c.AddmissionDate, 0 AS kiloMeterCar FROM car c ORDER BY c.AddmissionNo LIMIT 1)
    SELECT r.RecNo, r.ReferDes
      FROM Car.Tbl_ReferReason r
      LEFT JOIN LATERAL (SELECT c.AddmissionDate, c.kiloMeterCar FROM car c
                           JOIN Car.Tbl_DetailReferReasonAO d ON d.Company = v_company AND d.RefAcceptOpr = c.RecNo
                          WHERE d.RefreferDes = r.RecNo ORDER BY c.AddmissionNo DESC LIMIT 1) l ON true
      LEFT JOIN first f ON true
     WHERE r.SCheck = 1
       AND CASE r.TypeDes
               WHEN 1 THEN v_today - dbo.Fun_Main_ShamsiToMiladi(coalesce(l.AddmissionDate, f.AddmissionDate)) >= r.AfterShow
               WHEN 2 THEN coalesce(p_kilometer, 0) - coalesce(l.kiloMeterCar, 0) >= r.AfterShow
               ELSE false END
     ORDER BY r.RecNo;
END $$;
REVOKE ALL ON FUNCTION Car.SP_Proposal(text, integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Car.SP_Proposal(text, integer, varchar, integer) TO tarvanel_user;
COMMENT ON FUNCTION Car.SP_Proposal IS
    'The visit reasons due for a car by its history. Called by the smart choice of TForm_Car_AcceptingOperation.';
