-- The corrected view of a document's prices (its amounts with the corrections) and the proof of an issue's
-- corrected amount on the money stock card are shown to a user holding this right only.
SELECT Main.SP_AddRights('[[1358, 1266, "قیمت گذاری اصلاحی", 4]]');
