/*
 * Gives group names as shared string constants that can be passed wherever a std::string or an
 * AudioGroupSelector is expected. The outer class holds the sound-effect names and the nested
 * MusicRegion the music names, in line with the catalogue's two separate lists. A selector
 * compares whole texts, case included, so a constant matches a catalogue group only when the
 * spelling is identical.
 */
#pragma once
// Well-known sound-effect and music group names, each equal to its own name, so code and
// authoring tools can name a group without typing the text. Playback plays whatever the
// catalogue holds; nothing here is read at run time.
#include <string>

// Declared outside any namespace, so code names it without Vyn::Audio. The members are static
// inline, which lets the header define them for every including file without a source file of its
// own.
class AudioGroupConstrant {
public:
    static inline const std::string ButtonClick = "ButtonClick";
    static inline const std::string NextCharacter = "NextCharacter";
    static inline const std::string Victory = "Victory";
    static inline const std::string Lose = "Lose";
    static inline const std::string SlotMachine = "SlotMachine";
    // This text has "effect" in it, unlike ice_bullet_impact or fire_bullet_impact, so a name put
    // together from a colour and "_bullet_impact" would miss it.
    static inline const std::string purple_bullet_effect_impact = "purple_bullet_effect_impact";
    static inline const std::string purple_bullet_fire = "purple_bullet_fire";
    static inline const std::string ice_bullet_impact = "ice_bullet_impact";
    static inline const std::string ice_bullet_fire = "ice_bullet_fire";
    // Only the ice and fire bullets have a "_special" impact here.
    static inline const std::string ice_bullet_impact_special = "ice_bullet_impact_special";
    static inline const std::string fire_bullet_fire = "fire_bullet_fire";
    static inline const std::string fire_bullet_impact = "fire_bullet_impact";
    static inline const std::string fire_bullet_impact_special = "fire_bullet_impact_special";
    static inline const std::string default_bullet_impact = "default_bullet_impact";
    static inline const std::string default_bullet_impact_ground = "default_bullet_impact_ground";
    static inline const std::string default_bullet_fire = "default_bullet_fire";
    static inline const std::string BoosterHit = "BoosterHit";
    static inline const std::string Reward = "Reward";
    static inline const std::string Revival = "Revival";
    static inline const std::string Upgrade = "Upgrade";
    static inline const std::string CountDownRevive = "CountDownRevive";
    static inline const std::string ReviveStart = "ReviveStart";
    static inline const std::string WalkFire = "WalkFire";
    static inline const std::string WalkIce = "WalkIce";
    static inline const std::string WalkLaser = "WalkLaser";
    static inline const std::string helicopter_engine = "helicopter_engine";
    static inline const std::string UI_Fire_Shoot = "UI_Fire_Shoot";
    static inline const std::string UI_Ice_Shoot = "UI_Ice_Shoot";
    static inline const std::string UI_Laser_Shoot = "UI_Laser_Shoot";
    static inline const std::string UI_Fire_Intro = "UI_Fire_Intro";
    static inline const std::string UI_Ice_Intro = "UI_Ice_Intro";
    static inline const std::string UI_Laser_Intro = "UI_Laser_Intro";
    // The 2 follows "Intro" with no underscore; "UI_Fire_Intro" and "UI_Fire_Intro2" are two
    // separate names, and neither stands in for the other.
    static inline const std::string UI_Fire_Intro2 = "UI_Fire_Intro2";
    static inline const std::string UI_Ice_Intro2 = "UI_Ice_Intro2";
    static inline const std::string UI_Laser_Intro2 = "UI_Laser_Intro2";
    // The element comes last here, not in the middle as in UI_Ice_Shoot.
    static inline const std::string UI_Smoke_Ice = "UI_Smoke_Ice";
    static inline const std::string FireIdle = "FireIdle";
    static inline const std::string IceIdle = "IceIdle";
    static inline const std::string LaserIdle = "LaserIdle";
    static inline const std::string UnlockTank = "UnlockTank";
    static inline const std::string BoosterHeal = "BoosterHeal";
    static inline const std::string BoosterShield = "BoosterShield";
    static inline const std::string ShieldRed = "ShieldRed";
    static inline const std::string InGameIntroMain = "InGameIntroMain";
    static inline const std::string InGameIntroEnemy = "InGameIntroEnemy";

    // A selector built from one of these names still has isMusic false; the flag has to be set
    // separately.
    class MusicRegion {
    public:
        static inline const std::string HomeMusic = "HomeMusic";
        static inline const std::string GameMusic1 = "GameMusic1";
    };
};
